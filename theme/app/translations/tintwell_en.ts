<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>theme::TMainForm</name>
    <message numerus="yes">
        <source>The pictures hold %n frame(s), the icon %1.</source>
        <translation>
            <numerusform>The pictures hold %n frame, the icon %1.</numerusform>
            <numerusform>The pictures hold %n frames, the icon %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fill the first %n frame(s) only?</source>
        <translation>
            <numerusform>Fill the first %n frame only?</numerusform>
            <numerusform>Fill the first %n frames only?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) in the file</source>
        <translation>
            <numerusform>%n problem in the file</numerusform>
            <numerusform>%n problems in the file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n opaque pixel(s) of the picture (the first at %1, %2) have the colour of the transparency key %3 on the phone: with this key they show as transparent. Switch the frame to the key %4, which no opaque pixel uses, to keep them?</source>
        <translation>
            <numerusform>%n opaque pixel of the picture (at %1, %2) has the colour of the transparency key %3 on the phone: with this key it shows as transparent. Switch the frame to the key %4, which no opaque pixel uses, to keep it?</numerusform>
            <numerusform>%n opaque pixels of the picture (the first at %1, %2) have the colour of the transparency key %3 on the phone: with this key they show as transparent. Switch the frame to the key %4, which no opaque pixel uses, to keep them?</numerusform>
        </translation>
    </message>
</context>
</TS>
