/*
 * Builds the window title: empty parts are skipped, so {"", "#chat"} gives "#chat - Kelpy".
 */
#include "shell/WindowTitle.h"

QString windowTitleOf(const QStringList& parts) {
    QStringList shown;
    for (const QString& part : parts)
        if (!part.isEmpty()) shown.append(part);
    shown.append(QStringLiteral("Kelpy"));
    return shown.join(QStringLiteral(" - "));
}
