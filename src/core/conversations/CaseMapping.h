#pragma once
// How a server compares nicks and channel names (its CASEMAPPING token): "ascii" folds A-Z
// only; "rfc1459" also folds []\~ to {}|^, "strict-rfc1459" folds []\ but not ~. Servers that
// name none use rfc1459.
#include <QChar>
#include <QString>
#include <QStringView>

enum class CaseMapping { Ascii, Rfc1459, StrictRfc1459 };

// The mapping a CASEMAPPING value names; unknown values (such as "rfc7613") fold as ascii does
// for the characters this program folds, which is what they share.
CaseMapping caseMappingNamed(QStringView value);

// The character in lower case under the mapping.
QChar foldCase(QChar ch, CaseMapping mapping);

// The name in lower case under the mapping: two names the server takes for one fold alike.
QString foldName(QStringView name, CaseMapping mapping);
