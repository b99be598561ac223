#include "shell/WidgetDialogs.h"

#include <QMessageBox>

void WidgetDialogs::messageBox(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner_);
    box.exec();
}
