// About box: a modal window with the program's credits (its text comes with the
// about box).
#pragma once

#include <QDialog>

class QPlainTextEdit;

class TF_ACERCADE : public QDialog {
 public:
  explicit TF_ACERCADE(QWidget* Owner);
  QPlainTextEdit* M_ACERCADE;
};

extern TF_ACERCADE* F_ACERCADE;
