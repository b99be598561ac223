#pragma once
// Links inside a line's visible text: web, ftp, irc and mail addresses (http://, https://,
// ftp://, irc://, ircs://, mailto:) and bare "www." names, and channel names (#name).
//
// A link starts at a word boundary and runs to the next space, control character or one of
// < > "; trailing punctuation (. , ; : ! ? ' * and their CJK forms) is not part of it, nor is a
// closing ) ] } without its opening partner inside the link, so "(see http://a.b/c)" links
// "http://a.b/c" while "http://w.org/Foo_(bar)" keeps its parenthesis.
#include <QString>
#include <QStringView>
#include <vector>

struct TextLink {
    enum Kind { Address, Channel };
    int start = 0;
    int length = 0;
    Kind kind = Address;
};

// The links of text in order, none overlapping. Linear in the length of text.
std::vector<TextLink> findLinks(QStringView text);
// What opening a link's text means: the address as written, or "http://" before a bare
// "www." name.
QString linkAddress(QStringView linkText);
// The address a click hands to the desktop: linkAddress, except that a mailto: address keeps
// only its subject and body fields, so that a link cannot attach the user's files or add
// recipients behind their back.
QString addressToOpen(QStringView linkText);
// Whether an address opens at a click without asking first: web addresses (http, https).
// Any other scheme starts some other program, and the user is asked.
bool opensWithoutAsking(QStringView address);
