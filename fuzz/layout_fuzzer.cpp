// The layout file: the XML parse and the section tree built from it. The
// quick scanner for plain layouts must agree with Qt's reader on every input:
// the same message, or the same tree and colour table.

#include <QStringList>

#include "fuzz/fuzz_support.h"
#include "theme/core/section_tree.h"
#include "theme/core/theme_error.h"

namespace {

QString Shape(const theme::TTreeNode& node) {
  QStringList children;
  for (const auto& child : node.Children) children << Shape(*child);
  const theme::TSectionNode& r = *node.Record;
  return QStringLiteral("%1:%2:%3:%4:%5:%6(")
             .arg(node.Caption, r.Kind)
             .arg(r.Count)
             .arg(r.Offset)
             .arg(r.Descr)
             .arg(r.Image ? r.Image->Width * 65536 + r.Image->Height : -1) +
         children.join(u',') + u')';
}

// The message, or the tree with the colour table, as one text.
QString Read(theme::TSectionTree& tree, const QByteArray& xml, bool generalReaderOnly) {
  QString outcome;
  try {
    tree.ReadLayout(xml, generalReaderOnly);
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
    outcome = e.Message() + u'\n';
  }
  if (tree.RootNode()) outcome += Shape(*tree.RootNode());
  outcome += QString::number(tree.ColorCount);
  for (const auto& colour : tree.ThemeColors) outcome += u'|' + colour.Descr;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray xml = fuzz::Bytes(data, size);
  theme::TSectionTree quick;
  theme::TSectionTree general;
  fuzz::Require(Read(quick, xml, false) == Read(general, xml, true),
                "the quick scanner and Qt's reader read the layout differently");
  return 0;
}
