#pragma once
// The About dialog: the program's name, what it is for, and thanks.

#include <QDialog>

class QPushButton;

namespace palette {

class TChild_form_about_programm : public QDialog {
  Q_OBJECT

 public:
  explicit TChild_form_about_programm(QWidget* parent = nullptr);

  void btn_exit_modal_formClick();

  QPushButton* btn_exit_modal_form = nullptr;
};

}  // namespace palette
