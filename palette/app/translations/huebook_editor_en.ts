<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>palette::Descriptions</name>
    <message>
        <source>Внимание! Файл описания черного типа цветов не найден!</source>
        <translation>Warning! The description file of the black colour scheme was not found!</translation>
    </message>
    <message>
        <source>Внимание! Файл описания белого типа цветов не найден!</source>
        <translation>Warning! The description file of the white colour scheme was not found!</translation>
    </message>
    <message>
        <source>Скопируйте его в папку: %1 с именем: `%2`</source>
        <translation>Copy it into the folder %1 under the name “%2”</translation>
    </message>
</context>
<context>
    <name>palette::TChild_form_about_programm</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Программа предназначена для редактирования</source>
        <extracomment>The first of three lines that make one sentence.</extracomment>
        <translation>This program edits the theme colour table</translation>
    </message>
    <message>
        <source>файла цветов темы colors_black.tab или</source>
        <extracomment>The second of three lines that make one sentence.</extracomment>
        <translation>colors_black.tab or colors_white.tab</translation>
    </message>
    <message>
        <source>colors_white.tab патча тем для телефона.</source>
        <extracomment>The last of three lines that make one sentence.</extracomment>
        <translation>of the phone&apos;s theme patch.</translation>
    </message>
    <message>
        <source>Благодарности участникам проекта:</source>
        <translation>Thanks to the project&apos;s contributors:</translation>
    </message>
    <message>
        <source>авторам патча тем</source>
        <translation>the theme patch&apos;s authors</translation>
    </message>
    <message>
        <source>за патч тем для телефона;</source>
        <translation>for the phone&apos;s theme patch;</translation>
    </message>
    <message>
        <source>помощникам</source>
        <translation>the helpers</translation>
    </message>
    <message>
        <source>за помощь при создании программы и функции преобразования цветов;</source>
        <translation>for their help with the program and its colour conversion;</translation>
    </message>
    <message>
        <source>всем участникам</source>
        <translation>all contributors</translation>
    </message>
    <message>
        <source>за функцию преобразования цветов и помощь при создании программы.</source>
        <translation>for the colour conversion and their help with the program.</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>palette::TMainForm</name>
    <message>
        <source>Выберите тип файла цветов</source>
        <translation>Choose the colour table&apos;s type</translation>
    </message>
    <message>
        <source>Выберите ID цвета</source>
        <translation>Choose a colour ID</translation>
    </message>
    <message>
        <source>Выберите ID цвета!</source>
        <translation>Choose a colour ID first.</translation>
    </message>
    <message>
        <source>Файл цветов изменен. Сохранить ?</source>
        <translation>The colour table has changed. Save it?</translation>
    </message>
    <message>
        <source>Открыть файл цветов</source>
        <translation>Open colour table...</translation>
    </message>
    <message>
        <source>Открыть файл цветов для дальнейшей работы с ним</source>
        <translation>Open a colour table to work on it</translation>
    </message>
    <message>
        <source>Сохранить файл цветов</source>
        <translation>Save colour table as...</translation>
    </message>
    <message>
        <source>Сохранить измененный файл цветов в отдельный файл</source>
        <translation>Save the changed colour table to a file of its own</translation>
    </message>
    <message>
        <source>Черная цветовая схема (colors_black.tab)</source>
        <translation>Black colour scheme (colors_black.tab)</translation>
    </message>
    <message>
        <source>Белая цветовая схема (colors_white.tab)</source>
        <translation>White colour scheme (colors_white.tab)</translation>
    </message>
    <message>
        <source>Тип файла цветов. От этого зависит, из какого файла будет читаться описание цвета</source>
        <translation>The colour table&apos;s type. It decides which file the colour descriptions are read from</translation>
    </message>
    <message>
        <source>Тип файла цветов</source>
        <translation>Colour table type</translation>
    </message>
    <message>
        <source>ID цвета в файле цветов</source>
        <translation>The colour&apos;s ID in the colour table</translation>
    </message>
    <message>
        <source>ID цвета</source>
        <translation>Colour ID</translation>
    </message>
    <message>
        <source>Выбрать цвет</source>
        <translation>Choose colour...</translation>
    </message>
    <message>
        <source>Сохранить цвет</source>
        <translation>Store colour</translation>
    </message>
    <message>
        <source>Текущий цвет в файле:</source>
        <translation>Current colour in the table:</translation>
    </message>
    <message>
        <source>Текущий цвет в файле цветов</source>
        <translation>Current colour in the colour table</translation>
    </message>
    <message>
        <source>Текущий цвет, выбранный в палитре</source>
        <translation>Colour chosen in the colour dialog</translation>
    </message>
    <message>
        <source>Код цвета, выбранного в палитре</source>
        <translation>Code of the colour chosen in the colour dialog</translation>
    </message>
    <message>
        <source>Описание цвета</source>
        <translation>Colour description</translation>
    </message>
    <message>
        <source>Подробное описание цвета, читающееся из файлов Black.desc / White.desc</source>
        <translation>The colour&apos;s full description, read from Black.desc / White.desc</translation>
    </message>
    <message>
        <source>Enter — записать описание, Esc — отменить</source>
        <translation>Enter keeps the description, Esc cancels</translation>
    </message>
    <message>
        <source>Код цвета в порядке байтов файла</source>
        <translation>Colour code in the file&apos;s byte order</translation>
    </message>
    <message>
        <source>Цвет, выбранный в палитре, RRGGBB</source>
        <translation>Colour chosen in the colour dialog, RRGGBB</translation>
    </message>
    <message>
        <source>Область цветов файла</source>
        <translation>Table colours area</translation>
    </message>
    <message>
        <source>Цвета файла</source>
        <translation>Table colours</translation>
    </message>
    <message>
        <source>Поиск:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Поиск по описаниям</source>
        <translation>Find in descriptions</translation>
    </message>
    <message>
        <source>слово из описания</source>
        <translation>a word of a description</translation>
    </message>
    <message>
        <source>Найти цвета, в описании которых есть этот текст: Enter или F3 — следующий, Shift+F3 — предыдущий</source>
        <translation>Find the colours whose description holds this text: Enter or F3 for the next one, Shift+F3 for the previous one</translation>
    </message>
    <message>
        <source>Результат поиска</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>Отметки цветов</source>
        <translation>Colour marks</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Копировать цвет</source>
        <translation>Copy colour</translation>
    </message>
    <message>
        <source>Копировать код</source>
        <translation>Copy code</translation>
    </message>
    <message>
        <source>Вставить цвет</source>
        <translation>Paste colour</translation>
    </message>
    <message>
        <source>Вернуть исходный цвет</source>
        <translation>Restore original colour</translation>
    </message>
    <message>
        <source>Вернуть выбранному ID цвет, который был в файле при открытии</source>
        <translation>Give the chosen ID back the colour it had when the table was opened</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Найти назад</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>&amp;Палитра</source>
        <translation>&amp;Palette</translation>
    </message>
    <message>
        <source>&amp;Экспорт палитры...</source>
        <translation>&amp;Export palette...</translation>
    </message>
    <message>
        <source>&amp;Импорт палитры...</source>
        <translation>&amp;Import palette...</translation>
    </message>
    <message>
        <source>&amp;Описания</source>
        <translation>&amp;Descriptions</translation>
    </message>
    <message>
        <source>&amp;Изменить описание</source>
        <translation>&amp;Edit description</translation>
    </message>
    <message>
        <source>&amp;Сохранить описания цветов</source>
        <translation>&amp;Save colour descriptions</translation>
    </message>
    <message>
        <source>С&amp;равнение</source>
        <translation>&amp;Compare</translation>
    </message>
    <message>
        <source>&amp;Сравнить с файлом цветов...</source>
        <translation>&amp;Compare with colour table...</translation>
    </message>
    <message>
        <source>&amp;Закончить сравнение</source>
        <translation>&amp;End comparison</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Файл цветов</source>
        <translation>Colour table</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Телефон хранит цвет 16-битным кодом: 5 бит красного, 6 бит зеленого и 5 бит синего, всего 65 536 цветов. Выбранный цвет записывается в файл как ближайший из них, и на телефоне он может немного отличаться от выбранного. Код этого цвета показан рядом с образцом, а сетка справа показывает цвета так, как их покажет телефон.</source>
        <translation>The phone keeps a colour as a 16-bit code: 5 bits of red, 6 of green and 5 of blue, 65,536 colours in all. The chosen colour is written to the file as the nearest of them, and on the phone it may look a little different from the one chosen. The code of that colour is shown beside the swatch, and the grid on the right shows the colours as the phone will show them.</translation>
    </message>
    <message>
        <source>Введите цвет для сохранения!</source>
        <translation>Choose a colour to store first.</translation>
    </message>
    <message>
        <source>Вы не изменяли файл цветов. Измените его и потом уже сохраняйте!</source>
        <translation>You have not changed the colour table. Change it first, then save it.</translation>
    </message>
    <message>
        <source>ThemeColorFile</source>
        <translation>Theme colour table</translation>
    </message>
    <message>
        <source>Файл цветов сохранен под именем: `%1`</source>
        <translation>Colour table saved as “%1”</translation>
    </message>
    <message>
        <source>Палитра GIMP</source>
        <translation>GIMP palette</translation>
    </message>
    <message>
        <source>Палитра JASC</source>
        <translation>JASC palette</translation>
    </message>
    <message>
        <source>Список цветов</source>
        <translation>Colour list</translation>
    </message>
    <message>
        <source>Экспорт палитры</source>
        <translation>Export palette</translation>
    </message>
    <message>
        <source>Укажите имя палитры с расширением .gpl, .pal, .hex или .csv.</source>
        <translation>Give the palette a name ending in .gpl, .pal, .hex or .csv.</translation>
    </message>
    <message>
        <source>Байты за последним целым ID в палитру не попали.</source>
        <translation>The bytes behind the last whole ID are not in the palette.</translation>
    </message>
    <message>
        <source>Импорт палитры</source>
        <translation>Import palette</translation>
    </message>
    <message>
        <source>Палитры</source>
        <translation>Palettes</translation>
    </message>
    <message>
        <source>Все файлы</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Все цвета записаны точно.</source>
        <translation>Every colour was stored exactly.</translation>
    </message>
    <message>
        <source>Округление до 16-битного кода сдвинуло цвет не более чем на %1 в одной составляющей (ID %2).</source>
        <translation>Rounding to 16-bit codes moved a colour by at most %1 in one component (ID %2).</translation>
    </message>
    <message numerus="yes">
        <source>Изменено после открытия: %n</source>
        <translation>
            <numerusform>%n colour changed since opening</numerusform>
            <numerusform>%n colours changed since opening</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Проблемы в файле: %n</source>
        <translation>
            <numerusform>%n problem in the file</numerusform>
            <numerusform>%n problems in the file</numerusform>
        </translation>
    </message>
    <message>
        <source>В буфере обмена нет цвета: «%1».
Вставить можно цвет #RRGGBB (или RRGGBB) или четырехзначный код цвета, например F800.</source>
        <translation>The clipboard holds no colour: “%1”.
You can paste a colour as #RRGGBB (or RRGGBB) or as a four-digit colour code such as F800.</translation>
    </message>
    <message>
        <source>Описание длиннее %1 символов: сократите его.</source>
        <translation>The description is longer than %1 characters: shorten it.</translation>
    </message>
    <message>
        <source>Файл описаний хранит текст в кодировке Windows-1251, и в нем нет символов «%1». Уберите их из описания или замените.</source>
        <translation>The description file keeps its text in Windows-1251, which has no “%1”. Remove these characters from the description or replace them.</translation>
    </message>
    <message>
        <source>Описания цветов изменены. Сохранить ?</source>
        <translation>The colour descriptions have changed. Save them?</translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message numerus="yes">
        <source>Найдено: %n</source>
        <translation>
            <numerusform>%n found</numerusform>
            <numerusform>%n found</numerusform>
        </translation>
    </message>
    <message>
        <source>Сравнить с файлом цветов</source>
        <translation>Compare with colour table</translation>
    </message>
    <message>
        <source>Палитра сохранена под именем «%1».</source>
        <translation>Palette saved as “%1”.</translation>
    </message>
    <message numerus="yes">
        <source>Из палитры «%1» взято цветов: %n.</source>
        <translation>
            <numerusform>Took %n colour from the palette “%1”.</numerusform>
            <numerusform>Took %n colours from the palette “%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Отличий от «%1»: %n</source>
        <translation>
            <numerusform>%n difference from “%1”</numerusform>
            <numerusform>%n differences from “%1”</numerusform>
        </translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Описания цветов сохранены: %1.</source>
        <translation>Colour descriptions saved: %1.</translation>
    </message>
    <message>
        <source>Строка состояния</source>
        <translation>Status line</translation>
    </message>
</context>
<context>
    <name>palette::TSwatch</name>
    <message>
        <source>Нет в файле цветов</source>
        <translation>Not in the colour table</translation>
    </message>
    <message>
        <source>Нет цвета</source>
        <translation>No colour</translation>
    </message>
    <message>
        <source>Код %1, цвет %2</source>
        <translation>Code %1, colour %2</translation>
    </message>
    <message>
        <source>Цвет %1</source>
        <translation>Colour %1</translation>
    </message>
    <message>
        <source>Изменен после открытия</source>
        <translation>Changed since opening</translation>
    </message>
    <message>
        <source>Найден поиском</source>
        <translation>Found by the search</translation>
    </message>
    <message>
        <source>Отличается от сравниваемого файла: там код %1, цвет %2</source>
        <translation>Differs from the compared table, which has code %1, colour %2</translation>
    </message>
    <message>
        <source>Отличается от сравниваемого файла: там нет этого ID</source>
        <translation>Differs from the compared table, which does not hold this ID</translation>
    </message>
</context>
<context>
    <name>palette::TTableDocument</name>
    <message>
        <source>Описание ID %1 не записать в файл «%2»: в Windows-1251 нет символов «%3»</source>
        <translation>The description of ID %1 cannot be written to “%2”: Windows-1251 has no “%3”</translation>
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
