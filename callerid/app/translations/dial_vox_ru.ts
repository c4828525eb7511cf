<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>callerid::ConfiguratorWindow</name>
    <message numerus="yes">
        <source>Проблемы в файле: %n.</source>
        <translation>
            <numerusform>Проблемы в файле: %n.</numerusform>
            <numerusform>Проблемы в файле: %n.</numerusform>
            <numerusform>Проблемы в файле: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>И еще предупреждений: %n.</source>
        <translation>
            <numerusform>И еще предупреждений: %n.</numerusform>
            <numerusform>И еще предупреждений: %n.</numerusform>
            <numerusform>И еще предупреждений: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Из файла %1 загружено правил: %n</source>
        <translation>
            <numerusform>Из файла %1 загружено правил: %n</numerusform>
            <numerusform>Из файла %1 загружено правил: %n</numerusform>
            <numerusform>Из файла %1 загружено правил: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Совпадений: %n</source>
        <translation>
            <numerusform>Совпадений: %n</numerusform>
            <numerusform>Совпадений: %n</numerusform>
            <numerusform>Совпадений: %n</numerusform>
        </translation>
    </message>
</context>
</TS>
