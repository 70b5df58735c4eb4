#ifndef LMMEMORYTESTSUPPORT_H
#define LMMEMORYTESTSUPPORT_H

#include "LmGraphicsScene.h"
#include "LmStrokeItem.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QVector>

inline QString lmMemoryPngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + '/' + name;
}

// A finished pen stroke from a to b on a page.
inline LmStrokeItem* lmAddStroke(LmGraphicsScene* page, const QPointF& a, const QPointF& b,
                                 const QColor& color = Qt::white, double width = 8)
{
    auto* s = new LmStrokeItem(LmStrokeItem::KindPen, color, width);
    QVector<QPointF> pts;
    for (int i = 0; i <= 10; ++i)
        pts << a + (b - a) * (i / 10.0);
    s->setPoints(pts);
    page->addItem(s);
    return s;
}

// Runs a program to its end; its standard output, or a null array when it failed.
inline QByteArray lmRun(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    const QByteArray out = p.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

#endif // LMMEMORYTESTSUPPORT_H
