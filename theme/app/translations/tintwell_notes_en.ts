<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>theme::RussianNotes</name>
    <message>
        <source>Tintwell — свободный редактор тем для телефонов серии QOR. Новые версии, описание формата темы и ответы на частые вопросы ищите на странице проекта. Замечания и пожелания присылайте по почте: каждое письмо помогает сделать редактор лучше.</source>
        <translation>Tintwell is a free theme editor for QOR series phones. Look for new versions, a description of the theme format and answers to frequent questions on the project page. Send remarks and wishes by mail: every letter helps to make the editor better.</translation>
    </message>
    <message>
        <source>Откройте тему через меню File, выберите раздел в дереве слева, подберите цвета на странице Color Theme или загрузите картинки для иконок, затем сохраните тему под новым именем.

Прежде чем заменить тему на телефоне, сохраните копию старой: так её всегда можно будет вернуть.</source>
        <translation>Open a theme through the File menu, choose a section in the tree on the left, pick colours on the Color Theme page or load pictures for the icons, then save the theme under a new name.

Before you replace the theme on the phone, save a copy of the old one: that way you can always bring it back.</translation>
    </message>
    <message>
        <source>%1 не найден !</source>
        <translation>%1 was not found.</translation>
    </message>
</context>
</TS>
