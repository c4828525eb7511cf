<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>platform::Dialogs</name>
    <message>
        <source>Notice</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
</context>
<context>
    <name>platform::FileIo</name>
    <message>
        <source>Not a regular file</source>
        <translation>Это не обычный файл</translation>
    </message>
    <message numerus="yes">
        <source>File too large (%1 bytes; this kind of file holds at most %2)</source>
        <translation>
            <numerusform>Файл слишком велик (%1 байт; файл такого рода вмещает не больше %2)</numerusform>
            <numerusform>Файл слишком велик (%1 байта; файл такого рода вмещает не больше %2)</numerusform>
            <numerusform>Файл слишком велик (%1 байт; файл такого рода вмещает не больше %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>platform::Guard</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>theme::FileIo</name>
    <message>
        <source>File access denied</source>
        <translation>Нет доступа к файлу</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Файл не найден</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Диск переполнен</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ошибка ввода-вывода %1</translation>
    </message>
</context>
<context>
    <name>theme::Layout</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» — недопустимое целое число</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is out of range for &quot;%2&quot;</source>
        <translation>«%1» вне допустимых пределов для «%2»</translation>
    </message>
    <message numerus="yes">
        <source>The layout nests deeper than %n levels (line %1, column %2)</source>
        <translation>
            <numerusform>Вложенность макета глубже %n уровня (строка %1, столбец %2)</numerusform>
            <numerusform>Вложенность макета глубже %n уровней (строка %1, столбец %2)</numerusform>
            <numerusform>Вложенность макета глубже %n уровней (строка %1, столбец %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (line %2, column %3)</source>
        <translation>%1 (строка %2, столбец %3)</translation>
    </message>
</context>
<context>
    <name>theme::PictureFormats</name>
    <message>
        <source>Windows bitmaps</source>
        <translation>Точечные рисунки Windows</translation>
    </message>
    <message>
        <source>EPS with TIFF preview</source>
        <translation>EPS с предпросмотром в TIFF</translation>
    </message>
    <message>
        <source>Portable pixmaps</source>
        <translation>Картинки Netpbm</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>Значки Windows</translation>
    </message>
    <message>
        <source>Windows metafiles</source>
        <translation>Метафайлы Windows</translation>
    </message>
    <message>
        <source>X pixmaps</source>
        <translation>Цветные картинки X11</translation>
    </message>
    <message>
        <source>X bitmaps</source>
        <translation>Черно-белые картинки X11</translation>
    </message>
    <message>
        <source>Compressed SVG</source>
        <translation>Сжатый SVG</translation>
    </message>
</context>
<context>
    <name>theme::PictureReaders</name>
    <message>
        <source>the CEL header is cut short</source>
        <translation>заголовок CEL обрезан</translation>
    </message>
    <message numerus="yes">
        <source>%n bits per pixel; only 8 are read</source>
        <translation>
            <numerusform>%n бит на пиксель; читаются только 8</numerusform>
            <numerusform>%n бита на пиксель; читаются только 8</numerusform>
            <numerusform>%n бит на пиксель; читаются только 8</numerusform>
        </translation>
    </message>
    <message>
        <source>compression %1; only uncompressed files are read</source>
        <translation>сжатие %1; читаются только несжатые файлы</translation>
    </message>
    <message>
        <source>the file ends before its %1 x %2 pixels</source>
        <translation>файл обрезан, не хватает пикселей картинки %1 × %2</translation>
    </message>
    <message>
        <source>palette entry %1 holds %2; components go up to 63</source>
        <translation>в элементе палитры %1 значение %2, а составляющие цвета не больше 63</translation>
    </message>
    <message>
        <source>no memory for %1 x %2 pixels</source>
        <translation>не хватает памяти для картинки %1 × %2</translation>
    </message>
    <message>
        <source>the file ends before its header</source>
        <translation>файл обрезан, не хватает заголовка</translation>
    </message>
    <message>
        <source>the file ends before its pixels</source>
        <translation>файл обрезан, не хватает пикселей</translation>
    </message>
    <message>
        <source>the file ends before its colour mode data</source>
        <translation>файл обрезан, не хватает данных цветового режима</translation>
    </message>
    <message>
        <source>the file ends before its image resources</source>
        <translation>файл обрезан, не хватает ресурсов изображения</translation>
    </message>
    <message>
        <source>the file ends before its layers</source>
        <translation>файл обрезан, не хватает слоев</translation>
    </message>
    <message>
        <source>the file ends before its row table</source>
        <translation>файл обрезан, не хватает таблицы строк</translation>
    </message>
    <message>
        <source>the file ends before its end-of-bitmap mark</source>
        <translation>файл обрезан, не хватает метки конца рисунка</translation>
    </message>
    <message>
        <source>the file ends before its end-of-image marker</source>
        <translation>файл обрезан, не хватает маркера конца изображения</translation>
    </message>
    <message>
        <source>the file ends before its picture data</source>
        <translation>файл обрезан, не хватает данных картинки</translation>
    </message>
    <message>
        <source>the file ends before its first image</source>
        <translation>файл обрезан, не хватает первого изображения</translation>
    </message>
    <message>
        <source>the file ends before its image descriptor</source>
        <translation>файл обрезан, не хватает описателя изображения</translation>
    </message>
    <message>
        <source>the file ends before its first directory</source>
        <translation>файл обрезан, не хватает первого каталога</translation>
    </message>
    <message>
        <source>the file ends before its strip table</source>
        <translation>файл обрезан, не хватает таблицы полос</translation>
    </message>
    <message>
        <source>the file ends before its pixel strips</source>
        <translation>файл обрезан, не хватает полос пикселей</translation>
    </message>
    <message>
        <source>the file ends before its scan line table</source>
        <translation>файл обрезан, не хватает таблицы строк развертки</translation>
    </message>
    <message>
        <source>the file ends before its scan lines</source>
        <translation>файл обрезан, не хватает строк развертки</translation>
    </message>
    <message>
        <source>the file ends before its last row</source>
        <translation>файл обрезан, не хватает последней строки</translation>
    </message>
    <message>
        <source>no image before block %1 at offset %2</source>
        <translation>нет изображения до блока %1 по смещению %2</translation>
    </message>
    <message>
        <source>no %1</source>
        <extracomment>%1: the name of a size an X bitmap defines, such as _width</extracomment>
        <translation>нет %1</translation>
    </message>
    <message>
        <source>bad %1</source>
        <extracomment>%1: the name of a size an X bitmap defines, such as _width</extracomment>
        <translation>неверное значение %1</translation>
    </message>
    <message>
        <source>the EPS header is cut short</source>
        <translation>заголовок EPS обрезан</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>нет картинки</translation>
    </message>
    <message>
        <source>no temporary folder: %1</source>
        <translation>нет временной папки: %1</translation>
    </message>
    <message>
        <source>cannot copy to a temporary file: %1</source>
        <translation>не удалось скопировать во временный файл: %1</translation>
    </message>
    <message>
        <source>cannot read the palette file &quot;%1&quot;</source>
        <translation>не удалось прочитать файл палитры «%1»</translation>
    </message>
    <message>
        <source>unknown kind of read</source>
        <translation>неизвестный вид чтения</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>недостаточно памяти</translation>
    </message>
    <message>
        <source>incomplete request</source>
        <translation>неполный запрос</translation>
    </message>
    <message>
        <source>unexpected failure</source>
        <translation>непредвиденный сбой</translation>
    </message>
    <message>
        <source>the GraphicsMagick reader module cannot be found: the program&apos;s folder is not known</source>
        <translation>модуль чтения GraphicsMagick не найден: неизвестна папка программы</translation>
    </message>
    <message>
        <source>the GraphicsMagick reader module could not be loaded: %1</source>
        <translation>не удалось загрузить модуль чтения GraphicsMagick: %1</translation>
    </message>
    <message>
        <source>the GraphicsMagick reader module &quot;%1&quot; is of another version: %2</source>
        <translation>модуль чтения GraphicsMagick «%1» другой версии: %2</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>implausible picture size %1 x %2</source>
        <translation>неправдоподобный размер картинки %1 × %2</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>файл слишком велик</translation>
    </message>
    <message numerus="yes">
        <source>the TIFF preview at offset %1 (%2 bytes) lies beyond the end of the file</source>
        <translation>
            <numerusform>предпросмотр TIFF по смещению %1 (%2 байт) лежит за концом файла</numerusform>
            <numerusform>предпросмотр TIFF по смещению %1 (%2 байта) лежит за концом файла</numerusform>
            <numerusform>предпросмотр TIFF по смещению %1 (%2 байт) лежит за концом файла</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>theme::Pictures</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удалось открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot read picture file &quot;%1&quot;: more frames than an icon can use (at most %2)</source>
        <translation>Не удалось прочитать файл картинки «%1»: в нем больше кадров, чем может быть у значка (не больше %2)</translation>
    </message>
    <message>
        <source>Cannot read picture file &quot;%1&quot; (%2): %3</source>
        <translation>Не удалось прочитать файл картинки «%1» (%2): %3</translation>
    </message>
    <message numerus="yes">
        <source>%1: the strip is %2 x %3 pixels; %n frames do not divide its width</source>
        <translation>
            <numerusform>%1: ленту размером %2 × %3 нельзя разделить по ширине на %n кадр</numerusform>
            <numerusform>%1: ленту размером %2 × %3 нельзя разделить по ширине на %n кадра</numerusform>
            <numerusform>%1: ленту размером %2 × %3 нельзя разделить по ширине на %n кадров</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the strip is %2 x %3 pixels; %n frames do not divide its height</source>
        <translation>
            <numerusform>%1: ленту размером %2 × %3 нельзя разделить по высоте на %n кадр</numerusform>
            <numerusform>%1: ленту размером %2 × %3 нельзя разделить по высоте на %n кадра</numerusform>
            <numerusform>%1: ленту размером %2 × %3 нельзя разделить по высоте на %n кадров</numerusform>
        </translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Неизвестное расширение файла картинки (.%1)</translation>
    </message>
    <message>
        <source>Cannot read picture file &quot;%1&quot; (%2): no picture in it</source>
        <translation>Не удалось прочитать файл картинки «%1» (%2): в нем нет картинки</translation>
    </message>
    <message>
        <source>Not enough memory for the picture &quot;%1&quot;</source>
        <translation>Недостаточно памяти для картинки «%1»</translation>
    </message>
    <message>
        <source>All pictures</source>
        <translation>Все картинки</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Не удалось записать файл «%1». %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Не удалось создать файл «%1». %2</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
</context>
<context>
    <name>theme::TThemeDocument</name>
    <message>
        <source>Edit theme name</source>
        <translation>Изменение названия темы</translation>
    </message>
    <message>
        <source>Edit author</source>
        <translation>Изменение автора</translation>
    </message>
    <message>
        <source>Edit phone model</source>
        <translation>Изменение модели телефона</translation>
    </message>
    <message>
        <source>Store colour %1</source>
        <translation>Изменение цвета %1</translation>
    </message>
    <message>
        <source>Load preview icon</source>
        <translation>Загрузка значка предпросмотра</translation>
    </message>
    <message>
        <source>Load frame %1 of %2</source>
        <translation>Загрузка кадра %1 значка «%2»</translation>
    </message>
    <message>
        <source>Load frames of %1</source>
        <translation>Загрузка кадров значка «%1»</translation>
    </message>
    <message>
        <source>Transparency on for %1</source>
        <translation>Включение прозрачности значка «%1»</translation>
    </message>
    <message>
        <source>Transparency off for %1</source>
        <translation>Выключение прозрачности значка «%1»</translation>
    </message>
    <message>
        <source>Set transparency key of %1</source>
        <translation>Изменение ключа прозрачности значка «%1»</translation>
    </message>
</context>
<context>
    <name>theme::ThemeCheck</name>
    <message numerus="yes">
        <source>the file ends inside the header (%1 of %n bytes)</source>
        <translation>
            <numerusform>файл обрывается внутри заголовка (%1 из %n байта)</numerusform>
            <numerusform>файл обрывается внутри заголовка (%1 из %n байт)</numerusform>
            <numerusform>файл обрывается внутри заголовка (%1 из %n байт)</numerusform>
        </translation>
    </message>
    <message>
        <source>the file does not start with the theme signature</source>
        <translation>файл не начинается с сигнатуры темы</translation>
    </message>
    <message>
        <source>the header&apos;s mark byte is %1; every theme has 0x01 there</source>
        <translation>байт метки в заголовке равен %1, а во всех темах там 0x01</translation>
    </message>
    <message>
        <source>the phone model holds the byte %1, which the phone cannot show</source>
        <translation>в модели телефона есть байт %1, который телефон не может показать</translation>
    </message>
    <message>
        <source>the theme name holds the byte %1, which the phone cannot show</source>
        <translation>в названии темы есть байт %1, который телефон не может показать</translation>
    </message>
    <message>
        <source>the theme name is not UTF-8</source>
        <translation>название темы не в кодировке UTF-8</translation>
    </message>
    <message numerus="yes">
        <source>the theme name fills its %n bytes without the closing zero byte</source>
        <translation>
            <numerusform>название темы занимает все отведенное место (%n байт) без завершающего нулевого байта</numerusform>
            <numerusform>название темы занимает все отведенное место (%n байта) без завершающего нулевого байта</numerusform>
            <numerusform>название темы занимает все отведенное место (%n байт) без завершающего нулевого байта</numerusform>
        </translation>
    </message>
    <message>
        <source>the author holds the byte %1, which the phone cannot show</source>
        <translation>в имени автора есть байт %1, который телефон не может показать</translation>
    </message>
    <message>
        <source>the author is not UTF-8</source>
        <translation>имя автора не в кодировке UTF-8</translation>
    </message>
    <message numerus="yes">
        <source>the author fills its %n bytes without the closing zero byte</source>
        <translation>
            <numerusform>имя автора занимает все отведенное место (%n байт) без завершающего нулевого байта</numerusform>
            <numerusform>имя автора занимает все отведенное место (%n байта) без завершающего нулевого байта</numerusform>
            <numerusform>имя автора занимает все отведенное место (%n байт) без завершающего нулевого байта</numerusform>
        </translation>
    </message>
    <message>
        <source>preview</source>
        <translation>значок предпросмотра</translation>
    </message>
    <message numerus="yes">
        <source>the colour table (%n colours) lies past the end of the file</source>
        <translation>
            <numerusform>таблица цветов (%n цвет) лежит за концом файла</numerusform>
            <numerusform>таблица цветов (%n цвета) лежит за концом файла</numerusform>
            <numerusform>таблица цветов (%n цветов) лежит за концом файла</numerusform>
        </translation>
    </message>
    <message>
        <source>the file ends inside the colour table, at colour %1 of %2</source>
        <translation>файл обрывается внутри таблицы цветов, на цвете %1 из %2</translation>
    </message>
    <message>
        <source>%1 has an invalid place in the layout (offset %2)</source>
        <translation>у картинки «%1» неверное место в макете (смещение %2)</translation>
    </message>
    <message>
        <source>the file ends inside row %1 of %2 (%3 x %4); loading it fails</source>
        <translation>файл обрывается внутри строки %1 картинки «%2» (%3 × %4); такой файл не загрузится</translation>
    </message>
    <message>
        <source>the file ends after row %1 of %2 of %3; the rest loads black</source>
        <translation>файл обрывается после строки %1 из %2 картинки «%3»; остальное загрузится черным</translation>
    </message>
    <message numerus="yes">
        <source>the layout gives a theme of %1 bytes</source>
        <translation>
            <numerusform>по макету тема занимает %1 байт</numerusform>
            <numerusform>по макету тема занимает %1 байта</numerusform>
            <numerusform>по макету тема занимает %1 байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n pixels have one transparency bit of two; they show transparent and a save sets both</source>
        <translation>
            <numerusform>«%1»: у %n пикселя только один бит прозрачности из двух; такие пиксели видны прозрачными, а при сохранении у них ставятся оба бита</numerusform>
            <numerusform>«%1»: у %n пикселей только один бит прозрачности из двух; такие пиксели видны прозрачными, а при сохранении у них ставятся оба бита</numerusform>
            <numerusform>«%1»: у %n пикселей только один бит прозрачности из двух; такие пиксели видны прозрачными, а при сохранении у них ставятся оба бита</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture lies past the end of the file and load black (the first: %1 at offset %2); %3</source>
        <translation>
            <numerusform>%n картинка лежит за концом файла и загрузится черной («%1» по смещению %2); %3</numerusform>
            <numerusform>%n картинки лежат за концом файла и загрузятся черными (первая: «%1» по смещению %2); %3</numerusform>
            <numerusform>%n картинок лежат за концом файла и загрузятся черными (первая: «%1» по смещению %2); %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures lie past the end of the file and load black (the first: %1 at offset %2); %3</source>
        <translation>
            <numerusform>%n картинка лежит за концом файла и загрузится черной (первая: «%1» по смещению %2); %3</numerusform>
            <numerusform>%n картинки лежат за концом файла и загрузятся черными (первая: «%1» по смещению %2); %3</numerusform>
            <numerusform>%n картинок лежат за концом файла и загрузятся черными (первая: «%1» по смещению %2); %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes behind the last part the layout places (%2)</source>
        <translation>
            <numerusform>%1 байт лежит за последней частью, которую размещает макет (%2)</numerusform>
            <numerusform>%1 байта лежат за последней частью, которую размещает макет (%2)</numerusform>
            <numerusform>%1 байт лежат за последней частью, которую размещает макет (%2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>theme::ThemeFile</name>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Чтение за концом файла</translation>
    </message>
    <message>
        <source>Scan line index out of range</source>
        <translation>Номер строки картинки вне допустимых пределов</translation>
    </message>
    <message numerus="yes">
        <source>The theme&apos;s frames would take %1 bytes, more than a theme file can hold (%2)</source>
        <translation>
            <numerusform>Кадры темы заняли бы %1 байт — больше, чем вмещает файл темы (%2)</numerusform>
            <numerusform>Кадры темы заняли бы %1 байта — больше, чем вмещает файл темы (%2)</numerusform>
            <numerusform>Кадры темы заняли бы %1 байт — больше, чем вмещает файл темы (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The theme&apos;s file would take %1 bytes, more than a theme file can hold (%2)</source>
        <translation>
            <numerusform>Тема заняла бы в файле %1 байт — больше, чем вмещает файл темы (%2)</numerusform>
            <numerusform>Тема заняла бы в файле %1 байта — больше, чем вмещает файл темы (%2)</numerusform>
            <numerusform>Тема заняла бы в файле %1 байт — больше, чем вмещает файл темы (%2)</numerusform>
        </translation>
    </message>
</context>
</TS>
