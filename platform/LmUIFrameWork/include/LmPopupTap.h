#ifndef LMPOPUPTAP_H
#define LMPOPUPTAP_H

#include "LmUIFrameWorkGlobal.h"

#include <QObject>

class QWidget;

// A tap on the board that only closes a pop-up (a panel, a menu) ends there:
// it does not also reach the board, where it would paint a dot or start a
// gesture. A tap on anything else (a toolbar button) closes the pop-up and
// still acts as usual.
class LMUIFRAMEWORK_EXPORT LmPopupTap : public QObject
{
    Q_OBJECT
public:
    // Whether widget is a drawing surface of the board (the viewport of a
    // graphics view).
    static bool isBoardSurface(const QWidget* widget);
    // For a Qt::Popup widget (a panel or a QMenu): a press outside it that
    // lands on the board closes it and is not replayed to the board.
    static void consumeBoardTaps(QWidget* popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LmPopupTap(QWidget* popup);
};

#endif // LMPOPUPTAP_H
