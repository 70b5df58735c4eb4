#ifndef LMDOCUMENTCALLBACK_H
#define LMDOCUMENTCALLBACK_H

#include <QObject>
#include <QString>

// The page bridge of the slide viewer, reachable from the page as "lm": the
// slide page reports its counters through lmCounts, and the viewer hears
// them as sigLmCounts. Kinds of report by type: "0" totals (count: pages,
// curryPage: the page shown), "1" page change (curryPage), "2" slide size
// (count: width, curryPage: height), "3" re-layout.
class LmDocumentCallback : public QObject
{
    Q_OBJECT
public:
    explicit LmDocumentCallback(QObject* parent = nullptr);

public slots:
    void lmCounts(QString type, QString count, QString curryPage, QString clickCount, QString clickCurryCount,
                  QString triggerCount, QString stnum, QString map);

signals:
    void sigLmCounts(QString type, QString count, QString curryPage, QString clickCount, QString clickCurryCount,
                     QString triggerCount, QString stnum, QString map);
};

#endif // LMDOCUMENTCALLBACK_H
