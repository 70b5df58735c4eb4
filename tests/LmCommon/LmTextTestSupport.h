// Shared fixture code of the rich-text item tests.
#ifndef LMTEXTTESTSUPPORT_H
#define LMTEXTTESTSUPPORT_H

#include <LmCommonGraphicsTextItem.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>
#include <QtTest>

// Board view with one page; items put on the page record undo steps.
struct LmBoardFixture
{
    // Built before the constructor body runs, which is what lets the body ask it for a page.
    LmGraphicsView view;
    LmGraphicsScene* page = nullptr;
    LmBoardFixture()
    {
        page = view.insertNewScene(-1);
    }
    QUndoStack* stack() const { return view.undoStack(); }
};

// Sends a press and then a release through the scene, as real keys would come, so the item must be
// on a scene. sendEvent() delivers at once: when this returns, the item has handled both.
inline void lmSendKey(LmCommonGraphicsTextItem* item, int key, const QString& text = QString(),
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    if (QGraphicsScene* s = item->QGraphicsItem::scene()) {
        s->sendEvent(item, &press);
        s->sendEvent(item, &release);
    } else {
        QGraphicsScene tmp;
        Q_UNUSED(tmp)
    }
}

// One press and release for each character. A newline becomes the Return key with the text \r, so
// it takes the item's way of starting a paragraph.
inline void lmType(LmCommonGraphicsTextItem* item, const QString& text)
{
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n'))
            lmSendKey(item, Qt::Key_Return, QStringLiteral("\r"));
        else
            lmSendKey(item, Qt::Key_A, QString(ch)); // key code does not matter for text input
    }
}

// Positions count characters, with one for each paragraph end: in aaa, bbb the second paragraph
// starts at 4. The anchor stays at from and the cursor ends at to. The item sees the selection
// only through setTextCursor(), as c is a separate cursor.
inline QTextCursor lmSelect(LmCommonGraphicsTextItem* item, int from, int to)
{
    QTextCursor c(item->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    item->setTextCursor(c);
    return c;
}

// Renders the item alone (scene coordinates of its bounding box) on white.
inline QImage lmRenderItem(QGraphicsItem* item, int margin = 4)
{
    QGraphicsScene* s = item->scene();
    // The source and target rectangles have the same size, so the item is drawn at scale 1 with
    // the margin around it.
    const QRectF r = item->sceneBoundingRect().adjusted(-margin, -margin, margin, margin);
    QImage img(r.size().toSize(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (s)
        s->render(&p, QRectF(QPointF(0, 0), r.size()), r);
    p.end();
    return img;
}

// Pixels that are not (nearly) white inside rect.
inline int lmInkPixels(const QImage& img, const QRect& rect = QRect())
{
    // A null rectangle means the whole picture; any other is cut to the picture, so pixelColor()
    // is never asked for a point outside.
    const QRect r = rect.isNull() ? img.rect() : rect.intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // One channel below 200 is enough, so pure red counts as ink while a faint smoothed
            // edge does not.
            if (c.red() < 200 || c.green() < 200 || c.blue() < 200)
                ++n;
        }
    return n;
}

inline QString lmPngDir()
{
    const QString dir = LmTestPaths::testBuildDir() + QStringLiteral("/png");
    QDir().mkpath(dir);
    return dir;
}

// Font substitutes of the board, read before the first font is used.
inline void lmUseBoardFonts()
{
    // Fontconfig reads the variable when it starts up, so this has to run before QApplication
    // exists. Without the file the system's own setup stays in use.
    const QString conf = LmTestPaths::binDir() + QStringLiteral("/fonts/lmboard-fonts.conf");
    if (QFileInfo::exists(conf))
        qputenv("FONTCONFIG_FILE", conf.toLocal8Bit());
}

// The order matters: first the font setup, then the application, then the test object, whose tests
// need both. The 96 dpi setting keeps text sizes from following the screen.
#define LM_TEXT_TEST_MAIN(TestObject) \
    int main(int argc, char** argv) \
    { \
        lmUseBoardFonts(); \
        QApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    }

#endif // LMTEXTTESTSUPPORT_H
