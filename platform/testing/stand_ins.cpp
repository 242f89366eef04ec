// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Stand-ins for a person at the modal parts of the screen: answers given in place of a message
// box, a pop-up menu, a file dialog or a dialog, and a hand for the modal windows that really open.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <map>

#include "platform/qt/seams.h"
#include "platform/qt/state.h"
#include "platform/testing.h"

namespace plat {
namespace testing {

void SetMessageBoxHook(std::function<int(const std::string&, const std::string&, uint32_t)> hook) {
  qt::TheSeams().messageBox = std::move(hook);
}

void SetPopupMenuHook(std::function<int(const std::vector<MenuItem>&, int x, int y)> hook) {
  qt::TheSeams().popupMenu = std::move(hook);
}

void SetFileDialogHook(
    std::function<std::optional<std::string>(bool save, const std::string& filterLabel)> hook) {
  qt::TheSeams().fileDialog = std::move(hook);
}

void SetDialogHook(std::function<void(Handle dialog, int templateId)> hook) {
  qt::TheSeams().dialogShown = std::move(hook);
}

void SetClipboardOwnerHook(std::function<ClipboardData(bool html)> hook) {
  qt::TheSeams().clipboardOwner = std::move(hook);
}

namespace {

std::function<std::string(const LiveModal&)>& LiveModalHook() {
  static std::function<std::string(const LiveModal&)> hook;
  return hook;
}

// Types the name into the dialog's name field, as a person does, and accepts it. A whole path
// typed there is taken as it stands, while a file chosen in the list depends on the folder being
// read by then.
void GiveName(QFileDialog* files, const QString& name) {
  if (auto* edit = files->findChild<QLineEdit*>("fileNameEdit")) {
    edit->setText(name);
  } else {
    files->selectFile(name);
  }
  QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
}

QString WithoutMarks(QString text) {
  return text.remove('&');
}

// Answers the modal window in front once; the one answered last is left alone until another
// comes to the front (a file dialog is in front again after its question is answered). An
// answered message box is hidden before its exec returns, so until it is gone the window behind
// it may still be about to close; nothing is answered meanwhile.
void AnswerLiveModal() {
  static QPointer<QWidget> answered;
  static QPointer<QMessageBox> closingBox;
  static QString fileAnswer;
  static QElapsedTimer sinceFileAnswer;
  const auto& hook = LiveModalHook();
  QWidget* modal = QApplication::activeModalWidget();
  // A file dialog still in front a while after it took its name (the toolkit went into a folder
  // instead) is given the same name again.
  if (auto* again = qobject_cast<QFileDialog*>(modal); again && again == answered && !closingBox &&
                                                       !fileAnswer.isEmpty() &&
                                                       sinceFileAnswer.elapsed() > 250) {
    GiveName(again, fileAnswer);
    sinceFileAnswer.restart();
    return;
  }
  if (!hook || !modal || modal == answered || closingBox || !modal->isVisible()) return;
  answered = modal;
  fileAnswer.clear();
  LiveModal seen;
  auto* files = qobject_cast<QFileDialog*>(modal);
  auto* box = qobject_cast<QMessageBox*>(modal);
  seen.fileDialog = files != nullptr;
  if (files) {
    const auto* types = files->findChild<QComboBox*>("fileTypeCombo");
    seen.filter = (types ? types->currentText() : files->selectedNameFilter()).toStdString();
  }
  if (box) {
    seen.text = box->text().toStdString();
    for (QAbstractButton* b : box->buttons())
      seen.buttons.push_back(WithoutMarks(b->text()).toStdString());
  }
  const QString answer = QString::fromStdString(hook(seen));
  if (answer.isEmpty()) {
    modal->close();
  } else if (files) {
    GiveName(files, answer);
    fileAnswer = answer;
    sinceFileAnswer.start();
  } else if (box) {
    closingBox = box;
    for (QAbstractButton* b : box->buttons())
      if (WithoutMarks(b->text()) == answer)
        QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
  }
}

}  // namespace

void SetLiveModalHook(std::function<std::string(const LiveModal&)> hook) {
  static QTimer* poll = nullptr;
  if (!poll) {
    poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, &AnswerLiveModal);
  }
  LiveModalHook() = std::move(hook);
  poll->start();
}

void ClearHooks() {
  qt::TheSeams().messageBox = {};
  qt::TheSeams().popupMenu = {};
  qt::TheSeams().fileDialog = {};
  qt::TheSeams().dialogShown = {};
  qt::TheSeams().clipboardOwner = {};
  LiveModalHook() = {};
}

void ClickDialogControl(Handle dialog, int control) {
  QAbstractButton* b = qt::DialogButton(dialog, control);
  if (b && b->isEnabled()) b->click();
}

bool DialogIsOpen(Handle dialog) {
  return qt::DialogOpen(dialog);
}

void PressDialogKey(Handle dialog, DialogKey key) {
  QWidget* widget = qt::WidgetOfDialog(dialog);
  if (!widget) return;
  QWidget* focus = widget->focusWidget();
  if (!focus) focus = widget;
  static const std::map<DialogKey, int> kKeys = {{DialogKey::Return, Qt::Key_Return},
                                                 {DialogKey::Space, Qt::Key_Space},
                                                 {DialogKey::Escape, Qt::Key_Escape},
                                                 {DialogKey::Tab, Qt::Key_Tab},
                                                 {DialogKey::Down, Qt::Key_Down}};
  const int qtKey = kKeys.at(key);
  const QString text = qtKey == Qt::Key_Space ? " " : "";
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
  QApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
  if (QPointer<QWidget> still = focus) QApplication::sendEvent(still, &release);
}

int FocusedDialogControl(Handle dialog) {
  QWidget* widget = qt::WidgetOfDialog(dialog);
  return widget ? qt::DialogControlId(dialog, widget->focusWidget()) : 0;
}

}  // namespace testing

bool IsDlgButtonChecked(Handle dialog, int control) {
  QAbstractButton* b = qt::DialogButton(dialog, control);
  return b && b->isChecked();
}

}  // namespace plat
