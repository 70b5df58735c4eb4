#ifndef LMTOAST_H
#define LMTOAST_H

#include "LmUIFrameWorkGlobal.h"

#include <QWidget>

class LmToastPrivate;

// A short message in a dark rounded box, centred near the bottom of its
// parent window; it hides itself after the given time. A new message while
// one is shown replaces it and restarts the time.
class LMUIFRAMEWORK_EXPORT LmToast : public QWidget
{
    Q_OBJECT
public:
    explicit LmToast(QWidget* parent = nullptr);
    ~LmToast() override;

    void showToast(const QString& text, int msec = 2000);
    QString text() const;
    bool isShowing() const;

    // The toast that belongs to a window (created on first use).
    static LmToast* toastFor(QWidget* window);

signals:
    void sigToastHidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    LmToastPrivate* d;
};

#endif // LMTOAST_H
