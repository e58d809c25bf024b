/*
 * Draws a caption in fixed-pitch horizontal bands, one band of max(line height, text height H)
 * pixels per line, and can size the widget's height to fit its text. The setters store a value,
 * then refit through AdjustBounds and repaint. AdjustBounds and paintEvent both go through
 * DoDrawText, which handles accelerator prefixes, right-to-left text, ellipsis shortening and the
 * disabled look. DoDrawText then hands off to the static DrawTextLines. DrawTextLines strips
 * prefixes, lays out each paragraph with QTextLayout, and then either reports the height in the
 * rect (CalcRect) or paints band by band.
 */
#include "MatrixCtrls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace clientlist::ui {

namespace {

// "&x" shows x (its accelerator), "&&" shows "&".
QString WithoutPrefixes(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '&' is dropped and the next character kept as it is, so "&&x" becomes "&x" and "&a"
        // becomes "a". A '&' at the very end has no next character and stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

QStringList Paragraphs(const QString& text) {
    QString unified = text;
    // CRLF must be replaced before lone CR, or "a\r\nb" would become "a\n\nb" and give three
    // paragraphs instead of two.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return unified.split(u'\n');
}

// The text broken into lines at most width pixels wide (only at its own breaks without
// WordBreak). The layouts own the lines.
struct LaidOutText {
    // Each layout is held by pointer so it stays in place while the vector grows; a QTextLine is
    // only usable while its layout lives, so both vectors travel together.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<QTextLine> lines;
};

LaidOutText LayOut(const QFont& font, const QString& text, int width, unsigned flags) {
    LaidOutText result;
    const bool elide = flags & (TextFormat::PathEllipsis | TextFormat::EndEllipsis | TextFormat::WordEllipsis);
    const QFontMetrics metrics(font);
    for (QString paragraph : Paragraphs(text)) {
        // Eliding applies only without WordBreak, and works per paragraph; PathEllipsis cuts the
        // middle, while EndEllipsis and WordEllipsis both cut the end.
        if (elide && !(flags & TextFormat::WordBreak)) {
            Qt::TextElideMode mode = (flags & TextFormat::PathEllipsis) ? Qt::ElideMiddle : Qt::ElideRight;
            paragraph = metrics.elidedText(paragraph, mode, width);
        }
        auto layout = std::make_unique<QTextLayout>(paragraph, font);
        QTextOption option;
        option.setWrapMode((flags & TextFormat::WordBreak) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                           : QTextOption::NoWrap);
        option.setTextDirection((flags & TextFormat::RtlReading) ? Qt::RightToLeft : Qt::LeftToRight);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            // Every line sits at the origin; DrawTextLines gives each its place when drawing.
            line.setPosition(QPointF(0, 0));
            result.lines.push_back(line);
        }
        layout->endLayout();
        result.layouts.push_back(std::move(layout));
    }
    return result;
}

} // namespace

int TMatrixLabel::TextHeight(const QFont& font) {
    // The cell height of the sample "国8Aq": an ideograph, a digit, a capital and a descender.
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("国8Aq")).height();
}

// With H = 14, a line height of 20 gives a pitch of 20 and a line height of 8 gives 14, so lines
// never overlap.
int TMatrixLabel::LinePitch(const QFont& font, int lineHeight) {
    const int textHeight = TextHeight(font);
    return lineHeight > textHeight ? lineHeight : textHeight;
}

void TMatrixLabel::DrawTextLines(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags,
                                 int lineHeight) {
    // With an empty rect nothing is measured either, so a CalcRect caller gets the rect back
    // unchanged.
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const int textHeight = TextHeight(font);
    const int pitch = LinePitch(font, lineHeight);
    flags |= TextFormat::EditControl;
    const QString shown = (flags & TextFormat::NoPrefix) ? text : WithoutPrefixes(text);
    const LaidOutText laidOut = LayOut(font, shown, rect.width(), flags);

    if (flags & TextFormat::CalcRect) {
        const int lines = static_cast<int>(laidOut.lines.size());
        // Only the height changes. Three lines at pitch 30 give 2 x 30 + H, and no lines at all
        // still give H.
        rect.setHeight(lines == 0 ? textHeight : (lines - 1) * pitch + textHeight);
        return;
    }
    if (!painter) return;

    // Each band holds as many whole lines as fit into the pitch: one while it is below 2 x H.
    const size_t linesPerBand = static_cast<size_t>(std::max(1, pitch / textHeight));
    const int bottom = rect.top() + rect.height();
    painter->save();
    painter->setFont(font);
    size_t next = 0;
    for (int band = 0; next < laidOut.lines.size(); ++band) {
        const QRect bandRect(rect.left(), rect.top() + band * pitch, rect.width(), pitch);
        // A band that starts inside the rect is still drawn even if it runs past the bottom; only
        // the band clip limits it.
        if (bottom < bandRect.top()) break;
        if (!(flags & TextFormat::NoClip)) painter->setClipRect(bandRect);
        for (size_t j = 0; j < linesPerBand && next < laidOut.lines.size(); ++j, ++next) {
            const QTextLine& line = laidOut.lines[next];
            const int free = rect.width() - static_cast<int>(line.naturalTextWidth());
            int x = rect.left();
            if (flags & TextFormat::Right) x += free;
            else if (flags & TextFormat::Center) x += free / 2;
            line.draw(painter, QPointF(x, bandRect.top() + static_cast<int>(j) * textHeight));
        }
    }
    // Undoes the font and band clip set above, so the caller's painter is left as it was.
    painter->restore();
}

TMatrixLabel::TMatrixLabel(QWidget* owner) : QWidget(owner) { setAutoFillBackground(false); }

void TMatrixLabel::SetLineHeight(int value) {
    // An unchanged value returns before refitting, so a height set by hand survives setting the
    // same line height again.
    if (value == lineHeight_) return;
    lineHeight_ = value;
    AdjustBounds();
    update();
}

void TMatrixLabel::SetAutoHeight(bool value) {
    if (value == autoHeight_) return;
    autoHeight_ = value;
    // Switching auto height off keeps the current height, because AdjustBounds then returns at
    // once; no repaint is needed since the text is unchanged.
    AdjustBounds();
}

void TMatrixLabel::SetCaption(const QString& value) {
    if (value == caption_) return;
    caption_ = value;
    AdjustBounds();
    update();
}

void TMatrixLabel::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    AdjustBounds();
    update();
}

void TMatrixLabel::SetAlignment(Qt::Alignment value) {
    alignment_ = value;
    update();
}

void TMatrixLabel::SetLayout(TextLayout value) {
    layout_ = value;
    update();
}

void TMatrixLabel::SetEllipsis(EllipsisPosition value) {
    ellipsis_ = value;
    update();
}

// Whether '&' is a prefix changes the shown text, so the height is refitted.
void TMatrixLabel::SetShowAccelChar(bool value) {
    showAccelChar_ = value;
    AdjustBounds();
    update();
}

void TMatrixLabel::SetTransparent(bool value) {
    transparent_ = value;
    update();
}

unsigned TMatrixLabel::AlignmentFlags() const {
    // Right wins when both horizontal flags are set; anything else draws from the left.
    if (alignment_ & Qt::AlignRight) return TextFormat::Right;
    if (alignment_ & Qt::AlignHCenter) return TextFormat::Center;
    return 0;
}

void TMatrixLabel::DoDrawText(QPainter* painter, QRect& rect, unsigned flags) {
    QString text = caption_;
    // An empty label measures as one line.
    if ((flags & TextFormat::CalcRect) && (text.isEmpty() || (showAccelChar_ && text == QStringLiteral("&"))))
        text += u' ';
    // An empty caption draws nothing, though it still measures as one line.
    if (text.isEmpty()) return;
    if (!showAccelChar_) flags |= TextFormat::NoPrefix;
    if (layoutDirection() == Qt::RightToLeft) flags |= TextFormat::RtlReading;
    const QFont& textFont = font();

    // Ellipsis only applies when the height is fixed; with auto height the label grows instead.
    if (ellipsis_ != EllipsisPosition::None && !autoHeight_) {
        flags &= ~TextFormat::ExpandTabs;
        flags |= ellipsis_ == EllipsisPosition::PathEllipsis  ? TextFormat::PathEllipsis
                 : ellipsis_ == EllipsisPosition::EndEllipsis ? TextFormat::EndEllipsis
                                                              : TextFormat::WordEllipsis;
        if (wordWrap_ && ellipsis_ != EllipsisPosition::PathEllipsis) {
            // Shorten word by word until the text and "..." fit the label's height.
            const QString dots = QStringLiteral("...");
            const int fontHeight = QFontMetrics(textFont).height();
            QRect narrowed = rect;
            // The measuring width leaves room for the "..." that each shortened candidate carries.
            narrowed.setWidth(rect.width() - QFontMetrics(textFont).horizontalAdvance(dots));
            QString remaining = text;
            QString candidate = text;
            while (!remaining.isEmpty()) {
                QRect measured = narrowed;
                DrawTextLines(nullptr, textFont, candidate, measured, flags | TextFormat::CalcRect, lineHeight_);
                // Stops once the text fits the label's height, or once it is down to one font line
                // and cutting further cannot make it shorter.
                if (measured.height() <= height() || measured.height() <= fontHeight) break;
                // Cuts at the last space or tab, e.g. "ab cd" gives "ab" and then "ab..."; without
                // one, it drops the last character, and a surrogate pair is removed whole.
                qsizetype cut = std::max(remaining.lastIndexOf(u' '), remaining.lastIndexOf(u'\t'));
                if (cut < 0) {
                    cut = remaining.size() - 1;
                    if (cut > 0 && remaining[cut].isLowSurrogate() && remaining[cut - 1].isHighSurrogate()) --cut;
                }
                remaining.truncate(cut);
                candidate = remaining + dots;
            }
            // If every word had to go, nothing is drawn.
            if (remaining.isEmpty()) return;
            text = candidate;
        }
    }

    if (flags & TextFormat::CalcRect) {
        DrawTextLines(nullptr, textFont, text, rect, flags, lineHeight_);
        return;
    }
    if (!painter) return;
    if (isEnabled()) {
        painter->setPen(palette().color(QPalette::WindowText));
        DrawTextLines(painter, textFont, text, rect, flags, lineHeight_);
    } else {
        // A disabled label is drawn twice, once in Light offset by one pixel and once in Dark on
        // top, which gives it a raised look.
        QRect raised = rect.translated(1, 1);
        painter->setPen(palette().color(QPalette::Light));
        DrawTextLines(painter, textFont, text, raised, flags, lineHeight_);
        painter->setPen(palette().color(QPalette::Dark));
        DrawTextLines(painter, textFont, text, rect, flags, lineHeight_);
    }
}

void TMatrixLabel::AdjustBounds() {
    if (!autoHeight_) return;
    QRect measured = rect();
    unsigned flags = TextFormat::ExpandTabs | TextFormat::CalcRect | (wordWrap_ ? TextFormat::WordBreak : 0u);
    DoDrawText(nullptr, measured, flags);
    // A zero height means nothing was measured (for example a zero-sized rect), so the widget is
    // left as it is; an equal height avoids a needless resize.
    if (measured.height() > 0 && measured.height() != height()) resize(width(), measured.height());
}

void TMatrixLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_) painter.fillRect(rect(), palette().color(backgroundRole()));
    const unsigned flags = TextFormat::ExpandTabs | (wordWrap_ ? TextFormat::WordBreak : 0u) | AlignmentFlags();
    QRect drawing = rect();
    if (layout_ != TextLayout::Top) {
        QRect measured = rect();
        DoDrawText(nullptr, measured, flags | TextFormat::CalcRect);
        // The shift is the free space below the measured text: with a height of 100 and text 40
        // high, Bottom moves the text down 60 and Center moves it down 30.
        int shift = height() - (measured.top() + measured.height());
        if (layout_ == TextLayout::Center) shift /= 2;
        drawing.translate(0, shift);
    }
    DoDrawText(&painter, drawing, flags);
}

void TMatrixLabel::resizeEvent(QResizeEvent* event) {
    // A new width can wrap the text into another number of lines.
    if (event->size().width() != event->oldSize().width()) AdjustBounds();
    QWidget::resizeEvent(event);
}

void TMatrixLabel::changeEvent(QEvent* event) {
    // A new font changes H and the text widths, so the height is refitted.
    if (event->type() == QEvent::FontChange) AdjustBounds();
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

} // namespace clientlist::ui
