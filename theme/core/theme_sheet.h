#pragma once
// The theme at a glance: one picture with the preview icon, every icon (its
// frames in a row at a whole zoom that makes small ones readable, labelled
// with the icon's section path) and the colour table as labelled swatches,
// as the phone will draw them. The picture a theme maker posts to show a
// theme; the same theme gives the same picture every time.

#include <QImage>
#include <QString>

namespace theme {

class TThemeModel;

// Needs a QGuiApplication (for the labels' font).
QImage ThemeSheet(const TThemeModel& model);

// ThemeSheet written as PNG through the durable save. Throws EThemeError
// naming path.
void WriteThemeSheet(const TThemeModel& model, const QString& path);

}  // namespace theme
