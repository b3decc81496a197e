// The progress window of the thumbnail batches: a message line, the number
// still to go, a progress bar and a Cancel button that sets the cancel flag.
#pragma once

#include "StatusWindowLink.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace glimmerand {

class TProgressBar;

class Tfm_StatusWindow : public QWidget, public TStatusWindowLink {
public:
  // Created hidden, not cancelled.
  explicit Tfm_StatusWindow(QWidget* owner = nullptr);

  QLabel* LabelMessage;
  TProgressBar* StatusProgressBar;
  QLabel* LabelNrToGo;
  QLabel* LabelNumberToGo;
  QPushButton* ButtonCancel;

  virtual bool IsCancelled() override;

  // Handlers.
  void FormShow();
  void FormHide();
  void ButtonCancelClick();
  void ButtonCancelMouseMove();  // the arrow, for the whole application
  void FormMouseMove();          // the hourglass, for the whole application

  // TStatusWindowLink
  void SetProgressMin(int value) override;
  void SetProgressMax(int value) override;
  int ProgressMin() const override;
  int ProgressMax() const override;
  int ProgressPosition() const override;
  void StepProgress() override;
  void SetMessageCaption(const std::string& text) override;
  void SetNumberToGoCaption(const std::string& text) override;
  void Show() override;
  void Hide() override;
  bool IsShown() const override;

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool Cancelled = false;
};

}  // namespace glimmerand
