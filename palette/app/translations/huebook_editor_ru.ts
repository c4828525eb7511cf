<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>palette::TMainForm</name>
    <message numerus="yes">
        <source>Изменено после открытия: %n</source>
        <translation>
            <numerusform>Изменено после открытия: %n</numerusform>
            <numerusform>Изменено после открытия: %n</numerusform>
            <numerusform>Изменено после открытия: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Проблемы в файле: %n</source>
        <translation>
            <numerusform>Проблемы в файле: %n</numerusform>
            <numerusform>Проблемы в файле: %n</numerusform>
            <numerusform>Проблемы в файле: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Найдено: %n</source>
        <translation>
            <numerusform>Найдено: %n</numerusform>
            <numerusform>Найдено: %n</numerusform>
            <numerusform>Найдено: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Из палитры «%1» взято цветов: %n.</source>
        <translation>
            <numerusform>Из палитры «%1» взято цветов: %n.</numerusform>
            <numerusform>Из палитры «%1» взято цветов: %n.</numerusform>
            <numerusform>Из палитры «%1» взято цветов: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Отличий от «%1»: %n</source>
        <translation>
            <numerusform>Отличий от «%1»: %n</numerusform>
            <numerusform>Отличий от «%1»: %n</numerusform>
            <numerusform>Отличий от «%1»: %n</numerusform>
        </translation>
    </message>
</context>
</TS>
