#ifndef LMMENU_H
#define LMMENU_H

#include "LmUIFrameWorkGlobal.h"

#include <QMenu>

// The board's pop-up menu: frameless, painted by its style sheet.
class LMUIFRAMEWORK_EXPORT LmMenu : public QMenu
{
    Q_OBJECT
public:
    explicit LmMenu(QWidget* parent = nullptr);
    ~LmMenu() override;
};

#endif // LMMENU_H
