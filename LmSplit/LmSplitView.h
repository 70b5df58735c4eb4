#ifndef LMSPLITVIEW_H
#define LMSPLITVIEW_H

#include "LmGraphicsView.h"

class LmGraphicsScene;
class LmPenCore;

// The board of one split-screen half: one page that always spans exactly the
// visible area, unscaled, with a pen core of its own.
class LmSplitView : public LmGraphicsView
{
    Q_OBJECT
public:
    explicit LmSplitView(QWidget* parent = nullptr);
    ~LmSplitView() override;

    LmGraphicsScene* page() const { return m_scene; }
    LmPenCore* penCore() const { return m_penCore; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LmGraphicsScene* m_scene = nullptr;
    LmPenCore* m_penCore = nullptr;
};

#endif // LMSPLITVIEW_H
