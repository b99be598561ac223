#pragma once
// "/ignore [mask [types...]]" and "/unignore mask": the ignore list edited by masks.
#include <QString>

struct Network;

int sendIgnore(Network& network, const QString& command, const QString& conversation,
               const QString& line);
int sendUnignore(Network& network, const QString& command, const QString& conversation,
                 const QString& line);
