// The self-painting tool button rendered into pictures with tiny fixture
// pictures: which file it paints, where its caption goes and how large, and
// what a release reports before the button toggles.

#include "LmTimerToolAction.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three different opaque fills, so one pixel is enough to tell which fixture file was painted.
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 220);
const QColor kGreen(0, 160, 0);

// Writes a 10 x 10 picture of one colour. A failed QVERIFY leaves only this helper, but it is
// recorded against initTestCase(), and Qt then runs none of the test functions.
void writeSvg(const QString& file, const QColor& fill)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
                           "<rect width=\"10\" height=\"10\" fill=\"%1\"/></svg>")
                .arg(fill.name())
                .toUtf8());
}

void writePng(const QString& file, const QColor& fill)
{
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(fill);
    QVERIFY(img.save(file));
}

// Paints the widget onto a transparent picture. DrawChildren is passed without
// DrawWindowBackground, so pixels the button does not paint keep alpha 0; the checks for empty
// areas depend on that.
QImage render(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The rows from y on of a picture.
QImage rowsFrom(const QImage& img, int y)
{
    return img.copy(0, y, img.width(), img.height() - y);
}

} // namespace

class tst_ToolAction : public QObject
{
    Q_OBJECT

private:
    // Holds the fixture pictures for the whole run and deletes them when the test object goes.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The same base name has another colour in each format: withdis is red as SVG and blue as
        // PNG, withdis_dis is blue and green, nodis is green and red. Picking the wrong format
        // therefore shows up in the painted colour as well as in the file name.
        writeSvg(path("withdis.svg"), kRed);
        writeSvg(path("withdis_dis.svg"), kBlue);
        writeSvg(path("nodis.svg"), kGreen);
        writePng(path("withdis.png"), kBlue);
        writePng(path("withdis_dis.png"), kGreen);
        writePng(path("nodis.png"), kRed);
    }

    void picturePerState_data()
    {
        // The prefix has no extension; the svg flag chooses it. The rows cover both formats,
        // enabled and disabled, with and without a _dis file. Only a disabled button that has such
        // a file takes it, and being checked changes nothing.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("svg");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("enabled with _dis file") << "withdis" << true << true << false << "withdis.svg" << kRed;
        QTest::newRow("enabled and checked") << "withdis" << true << true << true << "withdis.svg" << kRed;
        QTest::newRow("disabled takes _dis") << "withdis" << true << false << false << "withdis_dis.svg" << kBlue;
        QTest::newRow("disabled without _dis") << "nodis" << true << false << false << "nodis.svg" << kGreen;
        QTest::newRow("png enabled") << "withdis" << false << true << false << "withdis.png" << kBlue;
        QTest::newRow("png disabled takes _dis") << "withdis" << false << false << false << "withdis_dis.png"
                                                 << kGreen;
        QTest::newRow("png disabled without _dis") << "nodis" << false << false << false << "nodis.png" << kRed;
    }

    void picturePerState()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, svg);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QFETCH(QString, file);
        QFETCH(QColor, colour);
        LmTimerToolAction b;
        b.resize(40, 60);
        b.setButtonSize(QSize(40, 60));
        b.setIconSize(QSize(40, 40));
        b.setCheckable(true);
        b.setChecked(checked);
        b.setEnabled(enabled);
        // Called after the checked and enabled states are set, so the row tests the choice for a
        // settled state and not a later change of state.
        b.setStypePre(path(prefix), svg);
        QCOMPARE(b.currentImageFile(), path(file));
        const QImage img = render(&b);
        // The picture fills (0, 0, button width, icon height), nothing else.
        QCOMPARE(img.pixelColor(0, 0), colour);
        // The 10 x 10 picture is stretched to 40 x 40, so (39, 39) is its last pixel. The point
        // (20, 45) lies in the 20 rows below it, which must stay empty since no caption is set.
        QCOMPARE(img.pixelColor(39, 39), colour);
        QCOMPARE(img.pixelColor(20, 20), colour);
        QCOMPARE(img.pixelColor(20, 45).alpha(), 0);
    }

    // Compares the whole picture, caption included, so a frame, a shift or a tint for the checked
    // state would fail here.
    void checkedLooksLikeUnchecked()
    {
        LmTimerToolAction b;
        b.resize(62, 86);
        b.setButtonSize(QSize(62, 86));
        b.setIconSize(QSize(62, 62));
        b.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b.setText(QStringLiteral("Go"));
        b.setStypePre(path("withdis"), true);
        b.setCheckable(true);
        const QImage unchecked = render(&b);
        b.setChecked(true);
        QCOMPARE(render(&b), unchecked);
    }

    // The caption is painted at 15 px in (0, icon height + spacing, icon
    // width, button height - icon height), centred and at the top: compared
    // with the same text drawn there on its own.
    void captionPlace_data()
    {
        // A spacing of -1 and an empty family mean that the setter is not called, so those rows
        // test the defaults.
        QTest::addColumn<QSize>("buttonSize");
        QTest::addColumn<QSize>("iconSize");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QRect>("rect");
        // Without a spacing set the gap is 2: top 62 + 2 = 64, height 86 - 62 = 24. The spacing
        // moves the rectangle down but is not taken off its height.
        QTest::newRow("panel button") << QSize(62, 86) << QSize(62, 62) << -1 << QString() << QRect(0, 64, 62, 24);
        // The icon is narrower than the button here, which shows that the width comes from the
        // icon (28) and not from the button (30). Top is 26 + 2 = 28, height 50 - 26 = 24.
        QTest::newRow("display run button") << QSize(30, 50) << QSize(28, 26) << -1 << QString()
                                            << QRect(0, 28, 28, 24);
        // Top is 36 + 5 = 41, height 70 - 36 = 34.
        QTest::newRow("spacing 5, own family") << QSize(36, 70) << QSize(36, 36) << 5 << "DejaVu Serif"
                                               << QRect(0, 41, 36, 34);
    }

    void captionPlace()
    {
        QFETCH(QSize, buttonSize);
        QFETCH(QSize, iconSize);
        QFETCH(int, spacing);
        QFETCH(QString, family);
        QFETCH(QRect, rect);
        LmTimerToolAction b;
        b.resize(buttonSize);
        b.setButtonSize(buttonSize);
        b.setIconSize(iconSize);
        if (spacing >= 0)
            b.setCaptionSpacing(spacing);
        if (!family.isEmpty())
            b.setCaptionFontFamily(family);
        b.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b.setText(QStringLiteral("Hi"));
        b.setStypePre(path("nodis"), true);
        QCOMPARE(b.captionRect(), rect);
        const QImage img = render(&b);

        // The reference has the size and format of the rendered picture. The render hints, font,
        // pen and alignment must match what the button uses, since the comparison is pixel by
        // pixel and smoothed glyph edges count too.
        QImage expected(buttonSize, QImage::Format_ARGB32);
        expected.fill(Qt::transparent);
        {
            // The block ends the painter before the picture is read.
            QPainter p(&expected);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            // Starts from the button's own font, so a row without a family compares against the
            // font the widget really has.
            QFont f = b.font();
            if (!family.isEmpty())
                f.setFamily(family);
            f.setPixelSize(15);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Hi"));
        }
        // Only the rows below the icon are compared, because the reference holds no icon.
        QCOMPARE(rowsFrom(img, iconSize.height()), rowsFrom(expected, iconSize.height()));
        // Something was drawn, and in white.
        bool white = false;
        // Two empty pictures would also compare equal, so at least one fully white pixel must be
        // found. The search stops at the first one.
        for (int y = iconSize.height(); y < img.height() && !white; ++y)
            for (int x = 0; x < img.width() && !white; ++x)
                white = img.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(white);
    }

    void noCaptionWhenIconOnly()
    {
        // The style is left at its default, icon only. The text is set all the same, so the empty
        // strip of 86 - 62 = 24 rows shows that it is held back and not just missing.
        LmTimerToolAction b;
        QCOMPARE(b.toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
        b.resize(62, 86);
        b.setButtonSize(QSize(62, 86));
        b.setIconSize(QSize(62, 62));
        b.setText(QStringLiteral("Hidden"));
        b.setStypePre(path("nodis"), true);
        const QImage img = render(&b);
        QImage blank(62, 86 - 62, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        QCOMPARE(rowsFrom(img, 62), blank);
    }

    void releaseReportsStateBeforeToggle_data()
    {
        // signals1 and signals2 are what the first and the second click must report. Each entry is
        // the signal's name and isChecked() at that moment, as in checked:1; an empty string means
        // that neither signal came.
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<int>("buttonNumber");
        QTest::addColumn<QString>("signals1");
        QTest::addColumn<QString>("signals2");
        QTest::addColumn<bool>("checkedAfter");
        // First click: the button is unchecked, reports unchecked:0, then turns checked. Second
        // click: it reports checked:1, then turns unchecked, hence false at the end.
        QTest::newRow("checkable, left") << true << int(Qt::LeftButton) << "unchecked:0" << "checked:1" << false;
        // A button that is not checkable never changes state, so both clicks report the same.
        QTest::newRow("plain, left") << false << int(Qt::LeftButton) << "unchecked:0" << "unchecked:0" << false;
        QTest::newRow("checkable, right") << true << int(Qt::RightButton) << "" << "" << false;
    }

    void releaseReportsStateBeforeToggle()
    {
        QFETCH(bool, checkable);
        QFETCH(int, buttonNumber);
        const auto button = Qt::MouseButton(buttonNumber);
        QFETCH(QString, signals1);
        QFETCH(QString, signals2);
        QFETCH(bool, checkedAfter);
        LmTimerToolAction b;
        b.resize(40, 40);
        b.setCheckable(checkable);
        QString seen;
        // The state is read inside the slot, which runs during the emission, so the text shows
        // whether the button had already toggled.
        connect(&b, &LmTimerToolAction::checkedPressed, this, [&] { seen += QStringLiteral("checked:%1").arg(b.isChecked()); });
        connect(&b, &LmTimerToolAction::uncheckedPressed, this,
                [&] { seen += QStringLiteral("unchecked:%1").arg(b.isChecked()); });
        int clicks = 0;
        connect(&b, &LmTimerToolAction::clicked, this, [&] { ++clicks; });

        QTest::mouseClick(&b, button, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(seen, signals1);
        // The first click reported 0, yet the button is checked once the click is over: the toggle
        // follows the report.
        if (checkable && button == Qt::LeftButton)
            QVERIFY(b.isChecked());
        // Without this the second comparison would also hold the text of the first click.
        seen.clear();
        QTest::mouseClick(&b, button, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(seen, signals2);
        QCOMPARE(b.isChecked(), checkedAfter);
        // clicked() must still come once for each left click, next to the button's own signals,
        // and not at all for the right button.
        QCOMPARE(clicks, button == Qt::LeftButton ? 2 : 0);
    }
};

QTEST_MAIN(tst_ToolAction)
#include "tst_toolaction.moc"
