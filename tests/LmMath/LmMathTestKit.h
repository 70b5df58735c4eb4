#ifndef LMMATHTESTKIT_H
#define LMMATHTESTKIT_H

// Formulas and pages for the formula tool's tests.

#include "LmGraphicsScene.h"
#include "LmMathItem.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace LmMathTest {
// A fraction x+1 over y.
inline QString fraction()
{
    return QStringLiteral("<math display = 'block'><mfrac><mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow>"
                          "<mi>y</mi></mfrac></math>");
}

// A formula whose MathML holds "<", "&" and Chinese text.
inline QString awkward()
{
    return QStringLiteral("<math display = 'block'><mi>a</mi><mo>&lt;</mo><mi>b</mi><mo>&amp;</mo>"
                          "<mtext>\u9762\u79ef</mtext></math>");
}

inline QList<LmMathItem*> formulasOn(QGraphicsScene* page)
{
    QList<LmMathItem*> list;
    for (QGraphicsItem* item : page->items(Qt::AscendingOrder)) {
        if (auto* math = dynamic_cast<LmMathItem*>(item))
            list << math;
    }
    return list;
}

// The warnings and errors logged while `work` runs.
template <typename Work>
QStringList messagesWhile(Work work)
{
    static QStringList* heard = nullptr;
    QStringList list;
    heard = &list;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                const QString& text) {
        if (heard && type != QtDebugMsg && type != QtInfoMsg)
            heard->append(text);
    });
    work();
    qInstallMessageHandler(previous);
    heard = nullptr;
    return list;
}

inline QStringList svgFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
}
} // namespace LmMathTest

#endif // LMMATHTESTKIT_H
