// Character and paragraph formatting, box size, margins and vertical alignment.
#include "LmCommonGraphicsTextItemPrivate.h"
#include "LmCommonHtmlBounds.h"
#include "LmTextKit.h"

#include <LmMainController.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

// ================================================================= formatting

void LmCommonGraphicsTextItem::setSelectionTextProperty(QTextCharFormat& format)
{
    // textCursor() returns a copy. Without a selection, the merged format applies to the next
    // typed characters and is kept in that copy, so it would be lost if the cursor were not set
    // back.
    QTextCursor c = textCursor();
    c.mergeCharFormat(format);
    setTextCursor(c);
}

void LmCommonGraphicsTextItem::setTextItemProperty(QTextCharFormat& format, bool atCursor)
{
    if (atCursor) {
        setSelectionTextProperty(format);
        return;
    }
    // This copy is not handed back to the item, so the whole text is formatted while the item's
    // own cursor and selection stay where they are.
    QTextCursor c = textCursor();
    c.select(QTextCursor::Document);
    c.mergeCharFormat(format);
    c.clearSelection();
}

void LmCommonGraphicsTextItem::setFontFamily(const QString& family)
{
    // Just the properties put into f are merged, so size, colour and the rest of the text's
    // formatting stay.
    QTextCharFormat f;
    f.setFontFamily(family);
    // Both family properties are written, so a family list already on the text cannot take
    // precedence over the new name.
    f.setFontFamilies(QStringList{family});
    setTextItemProperty(f, d->editing());
    updateTextItem(false);
}

void LmCommonGraphicsTextItem::setFontBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? 75 : 50);
    setTextItemProperty(f, d->editing());
    updateTextItem(false);
}

void LmCommonGraphicsTextItem::setFontItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    setTextItemProperty(f, d->editing());
    updateTextItem(false);
}

void LmCommonGraphicsTextItem::setFontUnderLine(bool on)
{
    QTextCharFormat f;
    f.setUnderlineStyle(on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    setTextItemProperty(f, d->editing());
    updateTextItem(false);
}

void LmCommonGraphicsTextItem::setFontTopAlignModel(bool on)
{
    QTextCharFormat f;
    // Superscript and subscript are two values of one property. Turning one on replaces the other,
    // and turning either off gives normal text.
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    setTextItemProperty(f, d->editing());
}

void LmCommonGraphicsTextItem::setFontUnderAlignModel(bool on)
{
    QTextCharFormat f;
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    setTextItemProperty(f, d->editing());
}

void LmCommonGraphicsTextItem::setFontColor(const QColor& color)
{
    QTextCharFormat current;
    if (d->editing()) {
        current = textCursor().charFormat();
    } else {
        QTextCursor c = textCursor();
        c.select(QTextCursor::Document);
        // With the whole document selected the cursor stands at its end, so this is the format of
        // the last character, and its alpha is used for the whole text.
        current = c.charFormat();
    }
    const QColor now = current.foreground().style() == Qt::NoBrush ? defaultTextColor() : current.foreground().color();
    QColor next = color;
    // A new colour keeps the present transparency: text with alpha 128 that is set to "#ff0000"
    // becomes red with alpha 128. Alpha is changed through setTextAlphaValue.
    next.setAlpha(now.alpha());
    QTextCharFormat f;
    f.setForeground(QBrush(next, Qt::SolidPattern));
    setTextItemProperty(f, d->editing());
}

void LmCommonGraphicsTextItem::setFontPixelSize(const int& pixelSize)
{
    // The height before the change is needed below to see whether the text got shorter.
    const double h0 = document()->size().height();
    if (!document()->toPlainText().isEmpty()) {
        QTextCharFormat f;
        f.setProperty(QTextFormat::FontPixelSize, pixelSize);
        setTextItemProperty(f, d->editing());
        adjustTextBulletView();
    } else {
        // An empty document has no characters that could carry a format, so the size goes into the
        // default font and applies to what is typed later.
        QFont font = document()->defaultFont();
        font.setPixelSize(pixelSize);
        document()->setDefaultFont(font);
    }
    // resize records a layout only when it is at least minContentHeight high. After a smaller font
    // the former value could be out of reach, so it is lowered here.
    if (document()->size().height() < h0)
        d->minContentHeight = document()->size().height();
    // Forced, so a box sized by hand also shrinks to the new text height and does not just grow.
    updateTextItem(true);
}

void LmCommonGraphicsTextItem::setFontSize(const int& pointSize)
{
    const double h0 = document()->size().height();
    if (!document()->toPlainText().isEmpty()) {
        QTextCharFormat f;
        f.setFontPointSize(pointSize);
        setTextItemProperty(f, d->editing());
    } else {
        // As with the pixel size, an empty document can take the size through its default font
        // alone.
        QFont font = document()->defaultFont();
        font.setPointSize(pointSize);
        document()->setDefaultFont(font);
    }
    adjustTextBulletView();
    if (document()->size().height() < h0)
        d->minContentHeight = document()->size().height();
    updateTextItem(true);
}

void LmCommonGraphicsTextItem::setTextAlphaValue(const double& transparency)
{
    // The caller passes transparency: 0.3 becomes an opacity of 0.7.
    const double opacity = 1.0 - transparency;
    // Holds back the item's signals while its selection is moved about. The former state is put
    // back at the end, so a block set by the caller stays in force.
    const bool blocked = blockSignals(true);
    if (d->editing()) {
        setSelectionTextAlphaValue(opacity);
    } else {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        // setSelectionTextAlphaValue works on textCursor(), so the selection of the whole text has
        // to be set on the item first.
        setTextCursor(c);
        setSelectionTextAlphaValue(opacity);
        c.endEditBlock();
        // The selection was just a means to reach the whole text. Dropping it leaves the cursor at
        // the end of the text.
        c.clearSelection();
        setTextCursor(c);
    }
    blockSignals(blocked);
}

void LmCommonGraphicsTextItem::setSelectionTextAlphaValue(const double& opacity)
{
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        const int start = c.selectionStart(), end = c.selectionEnd();
        // Remembers which end the cursor was on, so that the selection can be put back in the same
        // direction.
        const bool posAtStart = c.position() == start;
        // Each run of equally formatted characters keeps its own colour; only
        // the alpha changes.
        struct Span { int from; int to; QTextCharFormat format; };
        // The pieces are collected before anything is changed, because setCharFormat can split or
        // join fragments and upset an iterator that walks them.
        QVector<Span> spans;
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
            for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                // Cuts each fragment down to the selection. For a selection from 3 to 8 and
                // fragments 0 to 5 and 5 to 10, the pieces are 3 to 5 and 5 to 8.
                const int from = qMax(start, frag.position());
                const int to = qMin(end, frag.position() + frag.length());
                if (from < to)
                    spans.append({from, to, frag.charFormat()});
            }
        }
        // One edit block around the whole loop makes the many format changes a single step for the
        // document.
        QTextCursor edit(document());
        edit.beginEditBlock();
        for (Span& p : spans) {
            QColor col = p.format.foreground().style() == Qt::NoBrush ? defaultTextColor() : p.format.foreground().color();
            col.setAlphaF(opacity);
            p.format.setForeground(QBrush(col, Qt::SolidPattern));
            edit.setPosition(p.from);
            edit.setPosition(p.to, QTextCursor::KeepAnchor);
            // Replaces the whole format, which loses nothing, because p.format is the fragment's
            // full format with another colour.
            edit.setCharFormat(p.format);
        }
        edit.endEditBlock();
        if (posAtStart) {
            // The first call places the anchor and the second moves the cursor away from it, so
            // extending the selection by keyboard goes on from the same end as before.
            c.setPosition(end);
            c.setPosition(start, QTextCursor::KeepAnchor);
        } else {
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
        }
        setTextCursor(c);
        return;
    }
    // Without a selection, the colour at the cursor gets the new alpha and applies to the
    // characters typed next.
    QTextCharFormat at = c.charFormat();
    QColor col = at.foreground().style() == Qt::NoBrush ? defaultTextColor() : at.foreground().color();
    col.setAlphaF(opacity);
    QTextCharFormat f;
    f.setForeground(QBrush(col, Qt::SolidPattern));
    c.mergeCharFormat(f);
    setTextCursor(c);
}

void LmCommonGraphicsTextItem::setFontHAlignmentMode(const int& mode)
{
    // A mode other than 1, 2 or 3 leaves bf without properties, and merging it changes no
    // paragraph.
    QTextBlockFormat bf;
    if (mode == 1)
        bf.setAlignment(Qt::AlignLeft);
    else if (mode == 2)
        bf.setAlignment(Qt::AlignHCenter);
    else if (mode == 3)
        bf.setAlignment(Qt::AlignRight);
    QTextCursor c = textCursor();
    if (d->editing()) {
        c.mergeBlockFormat(bf);
    } else {
        c.select(QTextCursor::Document);
        c.mergeBlockFormat(bf);
        // When the item is not being edited, the cursor that is set back below stands at the end
        // of the text without a selection.
        c.clearSelection();
    }
    setTextCursor(c);
    if (document()->isEmpty())
        updateEmptyTextItem();
}

void LmCommonGraphicsTextItem::setLineHeight(const double& factor)
{
    // LineDistanceHeight adds this distance between lines instead of scaling them: 1.0 gives 0,
    // 1.5 gives 10 and 2.0 gives 20. getLmProperty calculates the factor back with the same 20.
    const double extra = (factor - 1.0) * 20.0;
    if (d->editing()) {
        QTextCursor c = textCursor();
        QTextBlockFormat bf = c.blockFormat();
        bf.setLineHeight(extra, QTextBlockFormat::LineDistanceHeight);
        c.mergeBlockFormat(bf);
        setTextCursor(c);
    } else {
        QTextCursor edit(document());
        edit.beginEditBlock();
        // Each block gets back its own format with a new line height, so paragraphs with different
        // alignment or indents keep them.
        for (const QTextBlock& b : d->rootBlocks()) {
            QTextCursor bc(b);
            QTextBlockFormat bf = bc.blockFormat();
            bf.setLineHeight(extra, QTextBlockFormat::LineDistanceHeight);
            bc.setBlockFormat(bf);
        }
        edit.endEditBlock();
    }
    updateTextItem(true);
}

QString LmCommonGraphicsTextItem::getTextLineHeight(const double& x)
{
    if (x <= 1.0)
        return QStringLiteral("1.0");
    if (x <= 1.5)
        return QStringLiteral("1.5");
    if (x <= 2.0)
        return QStringLiteral("2.0");
    if (x <= 2.5)
        return QStringLiteral("2.5");
    if (x <= 3.0)
        return QStringLiteral("3.0");
    if (x <= 4.0)
        return QStringLiteral("4.0");
    return QStringLiteral("1.0");
}

void LmCommonGraphicsTextItem::clearAllFormatStyle()
{
    // Each call works on the cursor while editing and on the whole text otherwise. The colour goes
    // back to its default but the transparency stays, because setFontColor keeps the alpha.
    setFontFamily(d->defaultFontFamily);
    setFontPixelSize(d->defaultFontPixelSize);
    setFontColor(QColor(d->defaultFontColor));
    setFontBold(false);
    setFontItalic(false);
    setFontUnderLine(false);
    setFontTopAlignModel(false);
    setFontUnderAlignModel(false);
}

void LmCommonGraphicsTextItem::setInitDefaultFont(const QString& family)
{
    // The family is kept for clearAllFormatStyle and also set as the document's default, which
    // shows on text without a family of its own.
    d->defaultFontFamily = family;
    QFont f = document()->defaultFont();
    f.setFamily(family);
    document()->setDefaultFont(f);
}

void LmCommonGraphicsTextItem::setInitDefaultFontSize(const int& pixelSize)
{
    d->defaultFontPixelSize = pixelSize;
    QFont f = document()->defaultFont();
    f.setPixelSize(pixelSize);
    document()->setDefaultFont(f);
}

void LmCommonGraphicsTextItem::setInitDefaultFontColor(const QString& color)
{
    d->defaultFontColor = color;
    setDefaultTextColor(QColor(color));
}

void LmCommonGraphicsTextItem::setFormatStyle(bool on)
{
    if (!on)
        return;
    // The brush state is static and so shared by the text items: a format picked up in one box can
    // be applied in another. A second call while the brush is on switches it off.
    LmCommonGraphicsTextItemPrivate::formatBrushToggled = !LmCommonGraphicsTextItemPrivate::formatBrushToggled;
    if (!LmCommonGraphicsTextItemPrivate::formatBrushToggled) {
        LmCommonGraphicsTextItemPrivate::formatBrushArmed = false;
        return;
    }
    QTextCursor c = textCursor();
    if (c.hasSelection() && c.position() == c.selectionStart()) {
        QTextCursor probe = c;
        // charFormat describes the character before the cursor. For a selection from 5 to 9 with
        // the cursor at 5 that would be a character outside it; position 6 reads the first
        // selected one.
        probe.setPosition(c.position() + 1);
        LmCommonGraphicsTextItemPrivate::formatBrushFormat = probe.charFormat();
    } else {
        LmCommonGraphicsTextItemPrivate::formatBrushFormat = c.charFormat();
    }
    LmCommonGraphicsTextItemPrivate::formatBrushArmed = true;
}

void LmCommonGraphicsTextItem::setSelectionTextFormatStyle()
{
    if (!textCursor().hasSelection())
        return;
    // With the brush on, this switches it off after one use, so the next call of setFormatStyle
    // picks up a new format.
    LmCommonGraphicsTextItemPrivate::formatBrushToggled = !LmCommonGraphicsTextItemPrivate::formatBrushToggled;
    LmCommonGraphicsTextItemPrivate::formatBrushArmed = false;
    const QTextCharFormat f = LmCommonGraphicsTextItemPrivate::formatBrushFormat;
    const QFont font = f.font().resolve(document()->defaultFont());
    setFontFamily(font.family());
    // A font sized in points reports a pixel size of -1, and the default size stands in for it.
    setFontPixelSize(font.pixelSize() > 0 ? font.pixelSize() : d->defaultFontPixelSize);
    // setFontColor keeps the alpha of the text it changes, so the brush carries over the colour
    // but not the transparency.
    setFontColor(f.foreground().style() == Qt::NoBrush ? defaultTextColor() : f.foreground().color());
    setFontBold(font.weight() > 57);
    setFontItalic(font.style() != QFont::StyleNormal);
    setFontUnderLine(f.fontUnderline());
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
        setFontTopAlignModel(true);
    } else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        setFontUnderAlignModel(true);
    } else {
        setFontTopAlignModel(false);
        setFontUnderAlignModel(false);
    }
}

// ============================================================ size and margins

bool LmCommonGraphicsTextItem::isHandleItemSize() const { return d->handleItemSize; }

void LmCommonGraphicsTextItem::setHandleItemSize(bool on)
{
    d->handleItemSize = on;
    // The old value follows direct changes. It stays put while restoreTextState has the flag
    // raised.
    if (!d->isContextChangByCommand)
        d->oldHandleItemSize = on;
}

int LmCommonGraphicsTextItem::getVLayoutIndex() const { return d->vLayoutIndex; }

void LmCommonGraphicsTextItem::setVLayoutIndex(const int& index)
{
    d->vLayoutIndex = index;
    if (!d->isContextChangByCommand)
        d->oldVLayoutIndex = index;
}

// Sets one margin of the root frame: 0 left, 1 top, 2 right, anything else bottom. A new frame
// format makes the document lay itself out again, so an unchanged value is not written.
static void setRootMargin(QTextDocument* doc, int which, double value)
{
    QTextFrame* root = doc->rootFrame();
    QTextFrameFormat ff = root->frameFormat();
    double current = 0;
    switch (which) {
    case 0: current = ff.leftMargin(); ff.setLeftMargin(value); break;
    case 1: current = ff.topMargin(); ff.setTopMargin(value); break;
    case 2: current = ff.rightMargin(); ff.setRightMargin(value); break;
    default: current = ff.bottomMargin(); ff.setBottomMargin(value); break;
    }
    // qFuzzyCompare does not work when one value is 0, which is a common margin. Adding 1.0 to
    // both sides avoids that.
    if (!qFuzzyCompare(current + 1.0, value + 1.0))
        root->setFrameFormat(ff);
}

void LmCommonGraphicsTextItem::setLeftMargin(const double& margin) { d->leftMargin = margin; setRootMargin(document(), 0, margin); }
// topMargin keeps the chosen margin. setFontVAlignmentMode writes its calculated offset to the
// frame alone, so the chosen value is still there to return to.
void LmCommonGraphicsTextItem::setTopMargin(const double& margin) { d->topMargin = margin; setRootMargin(document(), 1, margin); }
void LmCommonGraphicsTextItem::setRightMargin(const double& margin) { d->rightMargin = margin; setRootMargin(document(), 2, margin); }
void LmCommonGraphicsTextItem::setBottomMargin(const double& margin) { d->bottomMargin = margin; setRootMargin(document(), 3, margin); }

void LmCommonGraphicsTextItem::setMargin(const double& margin)
{
    setLeftMargin(margin);
    setTopMargin(margin);
    setRightMargin(margin);
    setBottomMargin(margin);
}

void LmCommonGraphicsTextItem::updateTextItem(bool force)
{
    const QSizeF ds = document()->size();
    if (d->handleItemSize) {
        // Content that cannot wrap any narrower widens the box: with a document width of 80 in a
        // box of 50, the box becomes 80. During a drag the width is left to the user.
        if (!d->isResizing && ds.width() > d->itemWidth) {
            d->itemWidth = ds.width();
            document()->setTextWidth(d->itemWidth);
            if (d->isHeightDirty) {
                d->itemHeight = document()->size().height();
                d->isHeightDirty = false;
            }
        }
        const double h = document()->size().height();
        // A box 200 high with text 120 high stays at 200, unless force is set, which brings it
        // down to 120. Text higher than the box makes it grow in both cases.
        if (force || h > d->itemHeight)
            d->itemHeight = h;
    } else {
        d->itemWidth = ds.width();
        d->itemHeight = ds.height();
    }
    update();
    emit requestUpdateScene();
    d->trackTextChange();
}

// The text is empty before and after, but the document has gone through an edit and so takes up
// changed paragraph formats or margins. The edit block joins both halves into one step.
void LmCommonGraphicsTextItem::updateEmptyTextItem()
{
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.insertText(QStringLiteral(" "));
    c.deletePreviousChar();
    c.endEditBlock();
}

void LmCommonGraphicsTextItem::resize(double w, double h)
{
    d->handleItemSize = true;
    d->oldHandleItemSize = true;
    // Stays on until resizeFinished, or until the caller clears it as importItemXml does. Until
    // then updateTextItem does not widen the box.
    d->isResizing = true;
    d->isHeightDirty = false;
    d->itemWidth = w;
    d->itemHeight = h;
    document()->setTextWidth(w);
    const QSizeF ds = document()->size();
    // Text gets higher as the box gets narrower, so the highest layout belongs to the narrowest
    // width reached. resizeFinished uses that width as the lower limit.
    if (ds.height() >= d->minContentHeight) {
        d->minContentHeight = ds.height();
        d->minContentWidth = ds.width();
    }
}

void LmCommonGraphicsTextItem::resizeFinished()
{
    QTextDocument* doc = document();
    if (doc->isEmpty()) {
        d->itemWidth = doc->size().width();
        d->itemHeight = doc->size().height();
    } else {
        // The box was dragged narrower than its content allows. If it was pulled to 50 and the
        // layout needed 80, it goes back to 80.
        if (d->itemWidth < d->minContentWidth) {
            d->itemWidth = d->minContentWidth;
            doc->setTextWidth(d->minContentWidth);
        } else if (d->itemWidth > d->minContentWidth) {
            // The text became lower than the highest layout on record. The top margin may still
            // hold an alignment offset, so the chosen margins go in before the height is measured.
            if (d->minContentHeight > doc->size().height()) {
                setRootMargin(doc, 1, d->topMargin);
                setRootMargin(doc, 3, d->bottomMargin);
                d->minContentHeight = doc->size().height();
                d->itemHeight = doc->size().height();
            }
        }
        // The offset for centre and bottom depends on the height of the box, so it is worked out
        // again once the size is settled.
        setFontVAlignmentMode(d->vLayoutIndex);
    }
    d->isResizing = false;
    if (doc->size().height() > d->itemHeight)
        d->itemHeight = doc->size().height();
    update();
}

void LmCommonGraphicsTextItem::setFontVAlignmentMode(const int& mode)
{
    d->vLayoutIndex = mode;
    d->oldVLayoutIndex = mode;
    QTextDocument* doc = document();
    // A box that follows its text has no spare height to share out, so modes 2 and 3 use the plain
    // top margin there.
    if (mode == 1 || ((mode == 2 || mode == 3) && !d->handleItemSize)) {
        setRootMargin(doc, 1, d->topMargin);
    } else if (mode == 2 || mode == 3) {
        // The former offset has to go before measuring, or it would be counted as part of the text
        // height.
        setRootMargin(doc, 1, 0);
        const double h = doc->size().height();
        // With a box height of 200, a measured height of 80 and a top margin of 10, centre gives 5
        // + 100 - 40 = 65 and bottom gives 200 - 80 = 120. The measured height includes the bottom
        // margin; when both margins are equal, the added half of the top margin evens that out.
        if (mode == 2)
            setRootMargin(doc, 1, d->topMargin * 0.5 + d->itemHeight * 0.5 - h * 0.5);
        else
            setRootMargin(doc, 1, d->itemHeight - h);
    }
    if (doc->isEmpty())
        updateEmptyTextItem();
}

void LmCommonGraphicsTextItem::setDirectionHLayout() {}
void LmCommonGraphicsTextItem::setDirectionVLayout() {}
void LmCommonGraphicsTextItem::setDirectionVLayoutMenGu() {}

void LmCommonGraphicsTextItem::setItemText(const QString& text)
{
    // The alignment is read before setPlainText replaces the content and its paragraph formats,
    // then set again afterwards. The top margin is put back for the same reason.
    const Qt::Alignment a = textCursor().blockFormat().alignment();
    int mode = 1;
    if (a & Qt::AlignHCenter)
        mode = 2;
    else if (a & Qt::AlignRight)
        mode = 3;
    setPlainText(text);
    setFontHAlignmentMode(mode);
    setTopMargin(d->topMargin);
}

void LmCommonGraphicsTextItem::setTextItemPlainText(const QString& text)
{
    setPlainText(text);
    const double w = document()->size().width();
    // The box takes the width of the text up to 800: 300 stays 300, while 1200 becomes 800 and the
    // text wraps. The height is therefore read after this line.
    document()->setTextWidth(w < 800 ? w : 800);
    // Set directly and not through resize, so isResizing is not switched on and the box may still
    // widen with its text.
    d->handleItemSize = true;
    d->itemWidth = document()->size().width();
    d->itemHeight = document()->size().height();
    emit requestUpdateScene();
}

void LmCommonGraphicsTextItem::setTextItemHtml(const QString& html)
{
    setTextItemPlainText(getPlantextFromHtml(html));
}

// Returns the text to paste, without formatting. setTextItemHtml passes it on as plain text, so an
// empty result gives an empty box.
QString LmCommonGraphicsTextItem::getPlantextFromHtml(const QString& html)
{
    using namespace LmCommonHtmlBounds;
    // HTML from the clipboard keeps the board's one rule for pasted text:
    // the HTML when it fits the paste limit, else its plain text, else
    // nothing (the controller tells the teacher).
    QString fitted = html;
    QString text;
    // The plain text is prepared only when the HTML is over the limit, because it serves as the
    // fallback for that case.
    if (html.size() > LmMainController::getInstance()->pasteCharLimit())
        text = LmCommonHtmlBounds::toPlainText(html);
    // Takes both strings by pointer and may change them, so the code below goes by fitted and not
    // by html.
    if (!LmMainController::getInstance()->fitPastedText(&fitted, &text))
        return QString();
    if (fitted.isEmpty())
        return text;
    // What Qt's parser cannot take safely is read without it.
    if (fitted.size() > kMaxHtmlChars || nestingDepth(fitted, kMaxHtmlDepth) > kMaxHtmlDepth)
        return LmCommonHtmlBounds::toPlainText(fitted);
    // The fragment serves just to turn HTML into text. document() is passed for looking up
    // resources, and its content is not changed.
    return QTextDocumentFragment::fromHtml(fitted, document()).toPlainText();
}
