// Runs one Qt Test class and returns its number of failures. On Windows QtTest logs to the
// debugger channel when its output is a pipe: the class logs to a file instead, printed
// afterwards.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

inline int RunQtTest(QObject& test, QStringList arguments) {
#ifdef Q_OS_WIN
    QTemporaryDir logs;
    const QString log = logs.filePath(QString::fromLatin1(test.metaObject()->className()) + ".txt");
    arguments << QStringLiteral("-o") << log + QStringLiteral(",txt");
#endif
    const int failures = QTest::qExec(&test, arguments);
#ifdef Q_OS_WIN
    QFile written(log);
    if (written.open(QIODevice::ReadOnly)) std::fputs(written.readAll().constData(), stdout);
    std::fflush(stdout);
#endif
    return failures;
}
