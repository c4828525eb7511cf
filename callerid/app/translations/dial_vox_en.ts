<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>callerid::ConfiguratorWindow</name>
    <message>
        <source>Файл не сохранен: префикс правила в строке %1 длиннее %2 символов.</source>
        <translation>The file was not saved: the prefix of the rule in row %1 is longer than %2 characters.</translation>
    </message>
    <message>
        <source>текст не читается как CSV в кодировке UTF-8</source>
        <translation>the text does not read as CSV in UTF-8</translation>
    </message>
    <message>
        <source>нет строки заголовка с колонками mode, prefix, mask и sound</source>
        <translation>no header line with the columns mode, prefix, mask and sound</translation>
    </message>
    <message>
        <source>нулевой символ нельзя записать в файл</source>
        <translation>a zero character cannot be written to the file</translation>
    </message>
    <message>
        <source>пустой префикс</source>
        <translation>an empty prefix</translation>
    </message>
    <message>
        <source>символы, которые нельзя записать в файл</source>
        <translation>characters that cannot be written to the file</translation>
    </message>
    <message>
        <source>префикс длиннее %1 символов</source>
        <translation>a prefix longer than %1 characters</translation>
    </message>
    <message>
        <source>имя звука длиннее %1 символов</source>
        <translation>a sound name longer than %1 characters</translation>
    </message>
    <message>
        <source>Правила не загружены из файла %1: строка %2: %3.</source>
        <translation>The rules were not loaded from %1: line %2: %3.</translation>
    </message>
    <message>
        <source>Правило %1 повторяет режим и префикс правила %2.</source>
        <translation>Rule %1 repeats the mode and prefix of rule %2.</translation>
    </message>
    <message>
        <source>В маске правила %1 нет ни одной цифры.</source>
        <translation>The mask of rule %1 has no digit.</translation>
    </message>
    <message>
        <source>У правила %1 пустое имя звука.</source>
        <translation>Rule %1 has an empty sound name.</translation>
    </message>
    <message>
        <source>Конфигуратор патча Dial_Vox (c) PhoneThemeToolkit</source>
        <translation>Dial_Vox patch configurator (c) PhoneThemeToolkit</translation>
    </message>
    <message>
        <source>Номера телефонов</source>
        <translation>Phone numbers</translation>
    </message>
    <message>
        <source>Поис&amp;к:</source>
        <translation>F&amp;ind:</translation>
    </message>
    <message>
        <source>префикс или звук</source>
        <translation>prefix or sound</translation>
    </message>
    <message>
        <source>Результат поиска</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>Предупреждения</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Параметры номера</source>
        <translation>Number settings</translation>
    </message>
    <message>
        <source>&amp;Режим:</source>
        <translation>&amp;Mode:</translation>
    </message>
    <message>
        <source>&amp;Префикс:</source>
        <translation>Pre&amp;fix:</translation>
    </message>
    <message>
        <source>&amp;Маска:</source>
        <translation>Mas&amp;k:</translation>
    </message>
    <message>
        <source>З&amp;вук:</source>
        <translation>S&amp;ound:</translation>
    </message>
    <message>
        <source>Номера</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>&amp;Добавить</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Пр&amp;авила</source>
        <translation>&amp;Rules</translation>
    </message>
    <message>
        <source>Управление</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Пов&amp;торить</source>
        <translation>R&amp;edo</translation>
    </message>
    <message>
        <source>&amp;Загрузить</source>
        <translation>&amp;Load...</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save as...</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Вы&amp;ше</source>
        <translation>U&amp;p</translation>
    </message>
    <message>
        <source>&amp;Ниже</source>
        <translation>Do&amp;wn</translation>
    </message>
    <message>
        <source>&amp;Экспорт в CSV...</source>
        <translation>&amp;Export to CSV...</translation>
    </message>
    <message>
        <source>&amp;Импорт из CSV...</source>
        <translation>&amp;Import from CSV...</translation>
    </message>
    <message>
        <source>Сортировать по &amp;префиксу</source>
        <translation>Sort by &amp;prefix</translation>
    </message>
    <message>
        <source>Сортировать по &amp;звуку</source>
        <translation>Sort by &amp;sound</translation>
    </message>
    <message>
        <source>&amp;Найти</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Следующее совпадение</source>
        <translation>&amp;Next match</translation>
    </message>
    <message>
        <source>П&amp;редыдущее совпадение</source>
        <translation>P&amp;revious match</translation>
    </message>
    <message>
        <source>Файл изменен. Сохранить ?</source>
        <translation>The file has changed. Save it?</translation>
    </message>
    <message numerus="yes">
        <source>Проблемы в файле: %n.</source>
        <translation>
            <numerusform>%n problem in the file.</numerusform>
            <numerusform>%n problems in the file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>И еще предупреждений: %n.</source>
        <translation>
            <numerusform>And %n more warning.</numerusform>
            <numerusform>And %n more warnings.</numerusform>
        </translation>
    </message>
    <message>
        <source>Выберите имя CSV-файла</source>
        <translation>Choose a CSV file name</translation>
    </message>
    <message>
        <source>CSV-файлы</source>
        <translation>CSV files</translation>
    </message>
    <message>
        <source>Правила сохранены в файл %1</source>
        <translation>Rules saved to %1</translation>
    </message>
    <message numerus="yes">
        <source>Из файла %1 загружено правил: %n</source>
        <translation>
            <numerusform>Loaded %n rule from %1</numerusform>
            <numerusform>Loaded %n rules from %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message numerus="yes">
        <source>Совпадений: %n</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
    <message>
        <source>Конец файла %1 поврежден: загружены только правила, записанные до повреждения.</source>
        <translation>The end of %1 is damaged: only the rules written before the damage were loaded.</translation>
    </message>
    <message>
        <source>Настройки успешно сохранены в файл %1</source>
        <translation>The settings were saved to %1</translation>
    </message>
    <message>
        <source>Выберите имя cfg-файла</source>
        <translation>Choose a cfg file name</translation>
    </message>
    <message>
        <source>Dial_Vox CFG-Files</source>
        <translation>Dial_Vox CFG files</translation>
    </message>
    <message>
        <source>Файл %1 уже существует.
Заменить его?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Файл не сохранен: у правила в строке %1 пустой префикс. Укажите префикс или удалите правило.</source>
        <translation>The file was not saved: the rule in row %1 has an empty prefix. Give it a prefix or delete the rule.</translation>
    </message>
    <message>
        <source>Файл не сохранен: правило в строке %1 содержит символы, которые нельзя записать в файл.</source>
        <translation>The file was not saved: the rule in row %1 holds characters that cannot be written to the file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не режим (число от 0 до 255 или название режима)</source>
        <translation>&quot;%1&quot; is no mode (a number from 0 to 255 or the name of a mode)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не маска (до четырех групп по 15 x, через &quot;-&quot;)</source>
        <translation>&quot;%1&quot; is no mask (up to four groups of up to 15 x, joined by &quot;-&quot;)</translation>
    </message>
    <message>
        <source>Без имени</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>callerid::Modes</name>
    <message>
        <source>Неизвестные</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Выключено</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Включено</source>
        <translation>On</translation>
    </message>
</context>
<context>
    <name>callerid::RuleFile</name>
    <message>
        <source>Невозможно открыть файл %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>Невозможно сохранить файл в %1</source>
        <translation>Cannot save the file to %1</translation>
    </message>
</context>
<context>
    <name>callerid::TFieldValidator</name>
    <message>
        <source>Символ «|» нельзя вводить в префикс и маску: он разделяет поля правила.</source>
        <translation>The character “|” cannot go into a prefix or a mask: it separates the fields of a rule.</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя записать в файл правил: в нем хранятся только символы кодировки Windows-1251.</source>
        <translation>The character “%1” cannot be written to the rule file: it holds only characters of Windows-1251.</translation>
    </message>
    <message>
        <source>Символ «%1» нельзя вводить в маску: в ней только «x» (цифра номера) и «-» (граница групп).</source>
        <translation>The character “%1” cannot go into a mask: a mask holds only “x” (a digit of the number) and “-” (between groups).</translation>
    </message>
    <message>
        <source>В маске не больше четырех групп цифр: файл правил не хранит пятую.</source>
        <translation>A mask has at most four groups of digits: the rule file cannot hold a fifth.</translation>
    </message>
    <message>
        <source>В группе маски не больше 15 цифр: файл правил не хранит шестнадцатую.</source>
        <translation>A group of a mask has at most 15 digits: the rule file cannot hold a sixteenth.</translation>
    </message>
</context>
<context>
    <name>callerid::TRuleTableModel</name>
    <message>
        <source>N</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Префикс</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>Маска</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
</context>
<context>
    <name>platform::TEditorSession</name>
    <message>
        <source>без имени</source>
        <translation>an untitled file</translation>
    </message>
    <message>
        <source>Восстановить несохраненные изменения файла %1 от %2?</source>
        <translation>Recover unsaved changes to %1 from %2?</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Позже</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Файл %1 изменен другой программой. Загрузить его заново и потерять ваши изменения?</source>
        <translation>%1 was changed by another program. Reload it and lose your changes?</translation>
    </message>
    <message>
        <source>Файл %1 изменен другой программой и загружен заново.</source>
        <translation>%1 was changed by another program and has been reloaded.</translation>
    </message>
    <message>
        <source>Файл %1 удален или перемещен другой программой. При сохранении он будет записан заново.</source>
        <translation>%1 was deleted or moved by another program. Saving writes it again.</translation>
    </message>
    <message>
        <source>Файл изменен другой программой. Перезаписать его?</source>
        <translation>The file was changed by another program. Overwrite it?</translation>
    </message>
</context>
<context>
    <name>platform::TLanguageMenu</name>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>Новый язык будет использован при следующем запуске программы.</source>
        <translation>The new language will be used the next time the program starts.</translation>
    </message>
</context>
</TS>
