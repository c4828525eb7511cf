#!/usr/bin/env python3
"""Fails when a window text has no finished translation.

For each .ts file: runs lupdate with the build's options over the sources into
a copy (so a text added to the code and not yet in the .ts counts too), then
reads the copy. Every message must have a translation that is finished, not
empty, with every plural form filled, and with the same %1..%9 and %n
placeholders as its source text.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(?:[1-9]|n)")
# Plural forms Qt expects for each language.
FORMS = {"en": 2, "ru": 3}


def problems_in(ts_path):
    root = ET.parse(ts_path).getroot()
    language = (root.get("language") or "").split("_")[0]
    found = []
    for context in root.iter("context"):
        context_name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{context_name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "missing", "vanished", "obsolete"):
                found.append(f"{where}: {kind}")
                continue
            if message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.iter("numerusform")]
                wanted = FORMS.get(language)
                if wanted and len(forms) != wanted:
                    found.append(f"{where}: {len(forms)} plural forms, {language} has {wanted}")
                texts = forms
            else:
                texts = [translation.text or ""]
            for text in texts:
                if not text.strip():
                    found.append(f"{where}: empty translation")
                elif sorted(set(PLACEHOLDER.findall(text))) != sorted(
                        set(PLACEHOLDER.findall(source))):
                    found.append(f"{where}: placeholders differ in {text!r}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--ts", action="append", default=[])
    parser.add_argument("--options", action="append", default=[])
    parser.add_argument("--sources", action="append", default=[])
    args = parser.parse_args()

    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts, options, sources in zip(args.ts, args.options, args.sources):
            copy = os.path.join(scratch, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            subprocess.run([args.lupdate, "-silent", *options.split(","),
                            *sources.split(","), "-ts", copy], check=True)
            problems = problems_in(copy)
            for problem in problems:
                print(f"{os.path.basename(ts)}: {problem}")
            if problems:
                failed = True
            else:
                print(f"{os.path.basename(ts)}: every text translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
