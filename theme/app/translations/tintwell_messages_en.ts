<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>platform::FileIo</name>
    <message numerus="yes">
        <source>File too large (%1 bytes; this kind of file holds at most %2)</source>
        <translation>
            <numerusform>File too large (%1 byte; this kind of file holds at most %2)</numerusform>
            <numerusform>File too large (%1 bytes; this kind of file holds at most %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>theme::Layout</name>
    <message numerus="yes">
        <source>The layout nests deeper than %n levels (line %1, column %2)</source>
        <translation>
            <numerusform>The layout nests deeper than %n level (line %1, column %2)</numerusform>
            <numerusform>The layout nests deeper than %n levels (line %1, column %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>theme::PictureReaders</name>
    <message numerus="yes">
        <source>%n bits per pixel; only 8 are read</source>
        <translation>
            <numerusform>%n bit per pixel; only 8 are read</numerusform>
            <numerusform>%n bits per pixel; only 8 are read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the TIFF preview at offset %1 (%2 bytes) lies beyond the end of the file</source>
        <translation>
            <numerusform>the TIFF preview at offset %1 (%2 byte) lies beyond the end of the file</numerusform>
            <numerusform>the TIFF preview at offset %1 (%2 bytes) lies beyond the end of the file</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>theme::Pictures</name>
    <message numerus="yes">
        <source>%1: the strip is %2 x %3 pixels; %n frames do not divide its width</source>
        <translation>
            <numerusform>%1: the strip is %2 x %3 pixels; %n frame does not divide its width</numerusform>
            <numerusform>%1: the strip is %2 x %3 pixels; %n frames do not divide its width</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the strip is %2 x %3 pixels; %n frames do not divide its height</source>
        <translation>
            <numerusform>%1: the strip is %2 x %3 pixels; %n frame does not divide its height</numerusform>
            <numerusform>%1: the strip is %2 x %3 pixels; %n frames do not divide its height</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>theme::ThemeCheck</name>
    <message numerus="yes">
        <source>the file ends inside the header (%1 of %n bytes)</source>
        <translation>
            <numerusform>the file ends inside the header (%1 of %n byte)</numerusform>
            <numerusform>the file ends inside the header (%1 of %n bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the theme name fills its %n bytes without the closing zero byte</source>
        <translation>
            <numerusform>the theme name fills its %n byte without the closing zero byte</numerusform>
            <numerusform>the theme name fills its %n bytes without the closing zero byte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the author fills its %n bytes without the closing zero byte</source>
        <translation>
            <numerusform>the author fills its %n byte without the closing zero byte</numerusform>
            <numerusform>the author fills its %n bytes without the closing zero byte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the colour table (%n colours) lies past the end of the file</source>
        <translation>
            <numerusform>the colour table (%n colour) lies past the end of the file</numerusform>
            <numerusform>the colour table (%n colours) lies past the end of the file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the layout gives a theme of %1 bytes</source>
        <translation>
            <numerusform>the layout gives a theme of %1 byte</numerusform>
            <numerusform>the layout gives a theme of %1 bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n pixels have one transparency bit of two; they show transparent and a save sets both</source>
        <translation>
            <numerusform>%1: %n pixel has one transparency bit of two; it shows transparent and a save sets both</numerusform>
            <numerusform>%1: %n pixels have one transparency bit of two; they show transparent and a save sets both</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture lies past the end of the file and load black (the first: %1 at offset %2); %3</source>
        <translation>
            <numerusform>%n picture lies past the end of the file and loads black (the first: %1 at offset %2); %3</numerusform>
            <numerusform>%n pictures lie past the end of the file and load black (the first: %1 at offset %2); %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures lie past the end of the file and load black (the first: %1 at offset %2); %3</source>
        <translation>
            <numerusform>%n picture lies past the end of the file and loads black (the first: %1 at offset %2); %3</numerusform>
            <numerusform>%n pictures lie past the end of the file and load black (the first: %1 at offset %2); %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes behind the last part the layout places (%2)</source>
        <translation>
            <numerusform>%1 byte behind the last part the layout places (%2)</numerusform>
            <numerusform>%1 bytes behind the last part the layout places (%2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>theme::ThemeFile</name>
    <message numerus="yes">
        <source>The theme&apos;s frames would take %1 bytes, more than a theme file can hold (%2)</source>
        <translation>
            <numerusform>The theme&apos;s frames would take %1 byte, more than a theme file can hold (%2)</numerusform>
            <numerusform>The theme&apos;s frames would take %1 bytes, more than a theme file can hold (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The theme&apos;s file would take %1 bytes, more than a theme file can hold (%2)</source>
        <translation>
            <numerusform>The theme&apos;s file would take %1 byte, more than a theme file can hold (%2)</numerusform>
            <numerusform>The theme&apos;s file would take %1 bytes, more than a theme file can hold (%2)</numerusform>
        </translation>
    </message>
</context>
</TS>
