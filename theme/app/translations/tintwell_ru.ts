<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>theme::RussianNotes</name>
    <message>
        <source>Tintwell — свободный редактор тем для телефонов серии QOR. Новые версии, описание формата темы и ответы на частые вопросы ищите на странице проекта. Замечания и пожелания присылайте по почте: каждое письмо помогает сделать редактор лучше.</source>
        <translation>Tintwell — свободный редактор тем для телефонов серии QOR. Новые версии, описание формата темы и ответы на частые вопросы ищите на странице проекта. Замечания и пожелания присылайте по почте: каждое письмо помогает сделать редактор лучше.</translation>
    </message>
    <message>
        <source>Откройте тему через меню File, выберите раздел в дереве слева, подберите цвета на странице Color Theme или загрузите картинки для иконок, затем сохраните тему под новым именем.

Прежде чем заменить тему на телефоне, сохраните копию старой: так её всегда можно будет вернуть.</source>
        <translation>Откройте тему через меню «Файл», выберите раздел в дереве слева, подберите цвета на странице «Цветовая тема» или загрузите картинки для значков, затем сохраните тему под новым именем.

Прежде чем заменить тему на телефоне, сохраните копию старой: так её всегда можно будет вернуть.</translation>
    </message>
    <message>
        <source>%1 не найден !</source>
        <translation>Файл %1 не найден.</translation>
    </message>
</context>
<context>
    <name>theme::TAboutPage</name>
    <message>
        <source>Idea and help: the Tintwell contributors</source>
        <translation>Идея и помощь: участники проекта Tintwell</translation>
    </message>
    <message>
        <source>Send comments to:</source>
        <translation>Замечания присылайте по адресу:</translation>
    </message>
    <message>
        <source>Send comments to: %1</source>
        <translation>Замечания присылайте по адресу: %1</translation>
    </message>
    <message>
        <source>Program picture</source>
        <translation>Значок программы</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>Как пользоваться</translation>
    </message>
    <message>
        <source>Project page: %1</source>
        <translation>Страница проекта: %1</translation>
    </message>
    <message>
        <source>About the project</source>
        <translation>О проекте</translation>
    </message>
</context>
<context>
    <name>theme::TColorPanel</name>
    <message>
        <source>Color Number:</source>
        <translation>Номер цвета:</translation>
    </message>
    <message>
        <source>Hex Value:</source>
        <translation>Код (hex):</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Сохранить изменения</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Colour swatch</source>
        <translation>Образец цвета</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» — недопустимое целое число</translation>
    </message>
</context>
<context>
    <name>theme::TFitDialog</name>
    <message>
        <source>Fit picture to frame</source>
        <translation>Вписать картинку в кадр</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, the frame %3 x %4.</source>
        <translation>Размер картинки — %1 × %2 пикселей, кадра — %3 × %4.</translation>
    </message>
    <message>
        <source>Placing</source>
        <translation>Размещение</translation>
    </message>
    <message>
        <source>Top left, as it is</source>
        <translation>Слева сверху, как есть</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Scaled to fit (aspect kept)</source>
        <translation>Вписано (пропорции сохранены)</translation>
    </message>
    <message>
        <source>Scaled to fill (cropped)</source>
        <translation>Заполнено (с обрезкой)</translation>
    </message>
    <message>
        <source>Stretched</source>
        <translation>Растянуто</translation>
    </message>
    <message>
        <source>Smooth scaling</source>
        <translation>Сглаженное масштабирование</translation>
    </message>
    <message>
        <source>For sizes that are not a whole multiple; whole multiples always keep pixels sharp</source>
        <translation>Для размеров, не кратных размеру кадра; при кратном масштабе пиксели всегда остаются четкими</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Дизеринг</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>Упорядоченный</translation>
    </message>
    <message>
        <source>Error diffusion</source>
        <translation>Рассеивание ошибки</translation>
    </message>
    <message>
        <source>Half-transparent pixels over</source>
        <translation>Подложка полупрозрачных пикселей</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Больше не спрашивать</translation>
    </message>
    <message>
        <source>Use this choice from now on; Edit &gt; Ask how pictures fit asks again</source>
        <translation>Использовать этот выбор и дальше; Правка &gt; Спрашивать, как вписывать картинки снова включает вопрос</translation>
    </message>
    <message>
        <source>Result preview</source>
        <translation>Просмотр результата</translation>
    </message>
    <message>
        <source>&amp;Placing:</source>
        <translation>&amp;Размещение:</translation>
    </message>
    <message>
        <source>&amp;Dithering:</source>
        <translation>&amp;Дизеринг:</translation>
    </message>
    <message>
        <source>Half-transparent pixels &amp;over:</source>
        <translation>&amp;Подложка полупрозрачных пикселей:</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Предыдущий кадр</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Следующий кадр</translation>
    </message>
    <message>
        <source>Frame %1 of %2</source>
        <translation>Кадр %1 из %2</translation>
    </message>
</context>
<context>
    <name>theme::TIconPanel</name>
    <message>
        <source>Frame preview</source>
        <translation>Просмотр кадра</translation>
    </message>
    <message>
        <source>Click a pixel to make its colour the transparency key</source>
        <translation>Щелкните пиксель, чтобы сделать его цвет ключом прозрачности</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Значок:</translation>
    </message>
    <message>
        <source>Frame count</source>
        <translation>Число кадров</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Предыдущий кадр</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Следующий кадр</translation>
    </message>
    <message>
        <source>Load Icon</source>
        <translation>Загрузить значок</translation>
    </message>
    <message>
        <source>Save Icon</source>
        <translation>Сохранить значок</translation>
    </message>
    <message>
        <source>Load Frames...</source>
        <translation>Загрузить кадры...</translation>
    </message>
    <message>
        <source>Every frame at once from an animation, a strip or several numbered pictures</source>
        <translation>Все кадры сразу: из анимации, из ленты или из нескольких пронумерованных картинок</translation>
    </message>
    <message>
        <source>Save Frames...</source>
        <translation>Сохранить кадры...</translation>
    </message>
    <message>
        <source>Every frame as one strip picture or an animated GIF</source>
        <translation>Все кадры одной картинкой-лентой или анимированным GIF</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Ширина: </translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Height: </source>
        <translation>Высота: </translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Высота:</translation>
    </message>
    <message>
        <source>Transp:</source>
        <translation>Прозр.:</translation>
    </message>
    <message>
        <source>Transparency key</source>
        <translation>Ключ прозрачности</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Кадры</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Play the frames in the preview, over and over</source>
        <translation>Показывать кадры в окне просмотра по кругу</translation>
    </message>
    <message>
        <source>Frames per second</source>
        <translation>Кадров в секунду</translation>
    </message>
    <message>
        <source> fps</source>
        <translation> кадр/с</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Кадр %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
</context>
<context>
    <name>theme::TImage</name>
    <message>
        <source>empty</source>
        <translation>пусто</translation>
    </message>
    <message>
        <source>%1 x %2, pixel %3, %4: %5</source>
        <translation>%1 × %2, пиксель %3, %4: %5</translation>
    </message>
</context>
<context>
    <name>theme::TInfoPanel</name>
    <message>
        <source>Peview Icon:</source>
        <translation>Значок предпросмотра:</translation>
    </message>
    <message>
        <source>Preview icon</source>
        <translation>Значок предпросмотра</translation>
    </message>
    <message>
        <source>Click to load the preview icon from a picture</source>
        <translation>Щелкните, чтобы загрузить значок предпросмотра из картинки</translation>
    </message>
    <message>
        <source>Phone Model</source>
        <translation>Модель телефона</translation>
    </message>
    <message>
        <source>Theme Name</source>
        <translation>Название темы</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Автор</translation>
    </message>
</context>
<context>
    <name>theme::TMainForm</name>
    <message>
        <source>Store the changes to colour %1?</source>
        <translation>Сохранить изменения цвета %1?</translation>
    </message>
    <message>
        <source>New theme</source>
        <translation>Новая тема</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Изменено</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Отменить: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Повторить: %1</translation>
    </message>
    <message>
        <source>BMP Files</source>
        <translation>Файлы BMP</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>PNG strip</source>
        <translation>Лента PNG</translation>
    </message>
    <message>
        <source>Animated GIF</source>
        <translation>Анимированный GIF</translation>
    </message>
    <message>
        <source>This icon has no frames</source>
        <translation>У этого значка нет кадров</translation>
    </message>
    <message>
        <source>Frame %1 holds no picture to save</source>
        <translation>В кадре %1 нет картинки, которую можно сохранить</translation>
    </message>
    <message>
        <source>Load Frames</source>
        <translation>Загрузка кадров</translation>
    </message>
    <message numerus="yes">
        <source>The pictures hold %n frame(s), the icon %1.</source>
        <translation>
            <numerusform>В картинках %n кадр, в значке — %1.</numerusform>
            <numerusform>В картинках %n кадра, в значке — %1.</numerusform>
            <numerusform>В картинках %n кадров, в значке — %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fill the first %n frame(s) only?</source>
        <translation>
            <numerusform>Заполнить только %n первый кадр?</numerusform>
            <numerusform>Заполнить только %n первых кадра?</numerusform>
            <numerusform>Заполнить только %n первых кадров?</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. Out of memory</source>
        <translation>Не удалось создать файл «%1». Недостаточно памяти</translation>
    </message>
    <message>
        <source>QOR Themes</source>
        <translation>Темы QOR</translation>
    </message>
    <message>
        <source>QOR Theme</source>
        <translation>Тема QOR</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>version 1.0 RC1</source>
        <translation>версия 1.0 RC1</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>Разделы</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Страницы</translation>
    </message>
    <message>
        <source>Color Theme</source>
        <translation>Цветовая тема</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Load theme...</source>
        <translation>&amp;Загрузить тему...</translation>
    </message>
    <message>
        <source>Sa&amp;ve theme...</source>
        <translation>Сохранить тему &amp;как...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>&amp;New theme</source>
        <translation>&amp;Новая тема</translation>
    </message>
    <message>
        <source>&amp;Recent themes</source>
        <translation>Недавние &amp;темы</translation>
    </message>
    <message>
        <source>Export &amp;overview picture...</source>
        <translation>&amp;Экспорт обзорной картинки...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>Ask how pictures &amp;fit</source>
        <translation>&amp;Спрашивать, как вписывать картинки</translation>
    </message>
    <message>
        <source>Ask how a picture of another size than its frame goes in, with a preview</source>
        <translation>Спрашивать, как вписать картинку, размер которой не совпадает с размером кадра, и показывать результат</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Вписать</translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation>&amp;Натуральный размер</translation>
    </message>
    <message>
        <source>Pixel &amp;grid</source>
        <translation>&amp;Сетка пикселей</translation>
    </message>
    <message>
        <source>&amp;Phone colours</source>
        <translation>&amp;Цвета телефона</translation>
    </message>
    <message>
        <source>Show the pictures with 6 bits a colour component, as the phone keeps them</source>
        <translation>Показывать картинки с 6 битами на составляющую цвета, как их хранит телефон</translation>
    </message>
    <message>
        <source>&amp;Colour table</source>
        <translation>&amp;Таблица цветов</translation>
    </message>
    <message>
        <source>P&amp;hone screen</source>
        <translation>&amp;Экран телефона</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>The new language is used the next time Tintwell starts.</source>
        <translation>Новый язык будет использован при следующем запуске Tintwell.</translation>
    </message>
    <message>
        <source>Theme file</source>
        <translation>Файл темы</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохраненные изменения</translation>
    </message>
    <message>
        <source>Pixel under the pointer</source>
        <translation>Пиксель под указателем</translation>
    </message>
    <message>
        <source>transparent</source>
        <translation>прозрачный</translation>
    </message>
    <message>
        <source>Problems in the file</source>
        <translation>Проблемы в файле</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) in the file</source>
        <translation>
            <numerusform>%n проблема в файле</numerusform>
            <numerusform>%n проблемы в файле</numerusform>
            <numerusform>%n проблем в файле</numerusform>
        </translation>
    </message>
    <message>
        <source>Save changes to the theme?</source>
        <translation>Сохранить изменения темы?</translation>
    </message>
    <message>
        <source>a new theme</source>
        <translation>новая тема</translation>
    </message>
    <message>
        <source>Recover unsaved changes to %1 from %2?</source>
        <translation>Восстановить несохраненные изменения (%1) от %2?</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Восстановить</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message>
        <source>%1 was changed by another program. Reload it and lose your changes?</source>
        <translation>Файл %1 изменен другой программой. Загрузить его заново и потерять ваши изменения?</translation>
    </message>
    <message>
        <source>%1 was changed by another program and has been reloaded.</source>
        <translation>Файл %1 изменен другой программой и загружен заново.</translation>
    </message>
    <message>
        <source>%1 was deleted or moved by another program. Saving writes it again.</source>
        <translation>Файл %1 удален или перемещен другой программой. При сохранении он будет записан заново.</translation>
    </message>
    <message>
        <source>The file was changed by another program. Overwrite it?</source>
        <translation>Файл изменен другой программой. Перезаписать его?</translation>
    </message>
    <message>
        <source>The layout does not say where things sit on a screen</source>
        <translation>Макет не описывает, где что расположено на экране</translation>
    </message>
    <message>
        <source>PNG picture</source>
        <translation>Картинка PNG</translation>
    </message>
    <message>
        <source>No recent themes</source>
        <translation>Нет недавних тем</translation>
    </message>
    <message>
        <source>The theme &quot;%1&quot; is no longer there; it was removed from the recent themes.</source>
        <translation>Темы «%1» больше нет на прежнем месте; она убрана из списка недавних тем.</translation>
    </message>
    <message>
        <source>Phone screen</source>
        <translation>Экран телефона</translation>
    </message>
    <message>
        <source>Colour table</source>
        <translation>Таблица цветов</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удалось открыть файл «%1». %2</translation>
    </message>
    <message numerus="yes">
        <source>%n opaque pixel(s) of the picture (the first at %1, %2) have the colour of the transparency key %3 on the phone: with this key they show as transparent. Switch the frame to the key %4, which no opaque pixel uses, to keep them?</source>
        <translation>
            <numerusform>%n непрозрачный пиксель картинки (первый — в точке %1, %2) на телефоне совпадает по цвету с ключом прозрачности %3: с этим ключом он будет прозрачным. Перевести кадр на ключ %4, который не занят ни одним непрозрачным пикселем, чтобы сохранить его?</numerusform>
            <numerusform>%n непрозрачных пикселя картинки (первый — в точке %1, %2) на телефоне совпадают по цвету с ключом прозрачности %3: с этим ключом они будут прозрачными. Перевести кадр на ключ %4, который не занят ни одним непрозрачным пикселем, чтобы сохранить их?</numerusform>
            <numerusform>%n непрозрачных пикселей картинки (первый — в точке %1, %2) на телефоне совпадают по цвету с ключом прозрачности %3: с этим ключом они будут прозрачными. Перевести кадр на ключ %4, который не занят ни одним непрозрачным пикселем, чтобы сохранить их?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Switch to %1</source>
        <translation>&amp;Перейти на %1</translation>
    </message>
    <message>
        <source>&amp;Keep %1</source>
        <translation>&amp;Оставить %1</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без имени</translation>
    </message>
</context>
<context>
    <name>theme::TPhoneScreenPanel</name>
    <message>
        <source>&amp;Screen:</source>
        <translation>&amp;Экран:</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Экран</translation>
    </message>
</context>
<context>
    <name>theme::TPhoneScreenView</name>
    <message>
        <source>Phone screen</source>
        <translation>Экран телефона</translation>
    </message>
    <message>
        <source>Click an element to select it in the tree</source>
        <translation>Щелкните элемент, чтобы выбрать его в дереве</translation>
    </message>
</context>
<context>
    <name>theme::TTreeView</name>
    <message>
        <source>Expand</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Свернуть</translation>
    </message>
</context>
</TS>
