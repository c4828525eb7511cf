#pragma once
// The theme info panel: phone model, theme name, author and the preview icon,
// as the theme document holds them. Typing into a field sends the change to
// the document; a click on the icon asks the window for a picture.

#include <QFrame>

#include "theme/core/theme_document.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform {
class TGuard;
}

namespace theme {

class TImage;

class TInfoPanel : public QFrame {
  Q_OBJECT
 public:
  TInfoPanel(TThemeDocument& document, platform::TGuard& guard, const QString& phoneModel,
             QWidget* parent = nullptr);

  // The controls, under the names the window's layout gives them.
  QLabel* Label10 = nullptr;
  QFrame* PanelIcon = nullptr;
  TImage* ThemeIcon = nullptr;
  QLabel* Label7 = nullptr;
  QComboBox* lPhoneModel = nullptr;
  QLabel* lThemeNameLabel = nullptr;
  QLineEdit* lThemeName = nullptr;
  QLabel* lAuthorLabel = nullptr;
  QLineEdit* lAuthor = nullptr;

  // What the document holds, shown without recording anything: every field
  // and the preview, or one field.
  void ShowHeader();
  void ShowField(TThemeText field);

 signals:
  // The preview icon was clicked: the window asks for a picture.
  void PictureWanted();

 private:
  void Edited(TThemeText field, const QString& text);

  TThemeDocument& document_;
  bool quiet_ = false;  // showing the document: nothing new to record
};

}  // namespace theme
