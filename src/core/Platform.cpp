#include "Platform.h"

#include <QRandomGenerator>

int SystemRandom::rand() {
    return int(QRandomGenerator::global()->bounded(0x7fffffff));
}
