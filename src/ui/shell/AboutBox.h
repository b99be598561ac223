#pragma once
// Help > About: the program's name, its version, what it is, and a link to the help page.
#include <QDialog>

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* owner);

    // The one line that says what the program is (also the welcome banner's third line).
    static QString description();
    static QString versionText();

  signals:
    // The help link was followed: the owner opens the installed help page.
    void helpRequested();
};
