// TMatrixLabel: a label for paragraphs of wrapped text with a fixed line pitch. Every line
// sits in its own band of max(LineHeight, H) pixels, H being the font's text height, and
// with AutoHeight the label's height follows its text: (N - 1) x pitch + H for N lines.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace clientlist::ui {

// Text-format flags of DrawTextLines.
namespace TextFormat {
inline constexpr unsigned WordBreak = 1u << 0;
inline constexpr unsigned ExpandTabs = 1u << 1;
inline constexpr unsigned CalcRect = 1u << 2;    // measure: only the rectangle's bottom changes
inline constexpr unsigned NoPrefix = 1u << 3;    // "&" is shown as it is
inline constexpr unsigned EditControl = 1u << 4; // a line that would show only partly is not drawn
inline constexpr unsigned PathEllipsis = 1u << 5;
inline constexpr unsigned EndEllipsis = 1u << 6;
inline constexpr unsigned WordEllipsis = 1u << 7;
inline constexpr unsigned Center = 1u << 8;
inline constexpr unsigned Right = 1u << 9;
inline constexpr unsigned NoClip = 1u << 10;
inline constexpr unsigned RtlReading = 1u << 11;
} // namespace TextFormat

enum class EllipsisPosition { None, PathEllipsis, EndEllipsis, WordEllipsis };
enum class TextLayout { Top, Center, Bottom };

class TMatrixLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int LineHeight READ LineHeight WRITE SetLineHeight)
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

  public:
    explicit TMatrixLabel(QWidget* owner);

    int LineHeight() const { return lineHeight_; }
    void SetLineHeight(int value);
    bool AutoHeight() const { return autoHeight_; }
    void SetAutoHeight(bool value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment value);
    TextLayout Layout() const { return layout_; }
    void SetLayout(TextLayout value);
    EllipsisPosition Ellipsis() const { return ellipsis_; }
    void SetEllipsis(EllipsisPosition value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    // The font's text height: the height of "国8Aq".
    static int TextHeight(const QFont& font);
    // The pitch of the bands: lineHeight, or the text height when that is larger.
    static int LinePitch(const QFont& font, int lineHeight);

    // Measures (CalcRect in flags: sets rect's bottom) or draws the text band by band. A null
    // painter measures with the font alone.
    static void DrawTextLines(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags,
                              int lineHeight);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void AdjustBounds();
    void DoDrawText(QPainter* painter, QRect& rect, unsigned flags);
    unsigned AlignmentFlags() const;

    QString caption_;
    int lineHeight_ = 20;
    bool autoHeight_ = true;
    bool wordWrap_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    TextLayout layout_ = TextLayout::Top;
    EllipsisPosition ellipsis_ = EllipsisPosition::None;
    bool showAccelChar_ = true;
    bool transparent_ = false;
};

} // namespace clientlist::ui
