#pragma once
// Sets an environment variable (unsets it for a null value) for the life of the object.
#include <QByteArray>
#include <QtGlobal>

struct ScopedEnv {
    QByteArray name;
    QByteArray old;
    bool wasSet;
    ScopedEnv(const char* n, const QByteArray& value)
        : name(n), old(qgetenv(n)), wasSet(qEnvironmentVariableIsSet(n)) {
        if (value.isNull())
            qunsetenv(n);
        else
            qputenv(n, value);
    }
    ~ScopedEnv() {
        if (wasSet)
            qputenv(name.constData(), old);
        else
            qunsetenv(name.constData());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
};
