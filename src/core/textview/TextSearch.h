#pragma once
// Finding a piece of text ignoring case, fast on long texts.
#include <QString>
#include <QStringMatcher>
#include <QStringView>

class CaselessFinder {
  public:
    explicit CaselessFinder(QStringView needle);
    // The first position at or after from where needle starts in text, ignoring case; -1
    // when there is none (and always for an empty needle).
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;
    qsizetype length() const { return needle_.size(); }

  private:
    QString needle_;
    QStringMatcher matcher_;
    // A needle starting with an ASCII character whose only case forms are its upper and
    // lower letter: candidates are found by looking for those two characters (a vectorised
    // scan), then compared in full. Other needles go through the matcher.
    bool byFirstCharacter_ = false;
    QChar lower_;
    QChar upper_;
};
