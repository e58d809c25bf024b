// TMatrixLabel's geometry with a known font: bands of max(LineHeight, H) pixels and the
// height (N - 1) x pitch + H.
#include "MatrixCtrls.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace clientlist::ui;

namespace {

QFont KnownFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    return font;
}

// Rows of the image that hold any dark pixel.
QVector<int> InkedRows(const QImage& image) {
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                rows << y;
                break;
            }
    return rows;
}

} // namespace

class MatrixLabelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    int H = 0;

    TMatrixLabel* Label(const QString& caption, int lineHeight) {
        auto* label = new TMatrixLabel(&owner);
        label->show();
        label->setFont(KnownFont());
        label->setGeometry(0, 0, 300, 32);
        label->SetLineHeight(lineHeight);
        label->SetCaption(caption);
        return label;
    }

  private slots:
    void initTestCase() {
        H = TMatrixLabel::TextHeight(KnownFont());
        QVERIFY(H > 8 && H < 20);
        owner.resize(400, 300);
        owner.show(); // labels in a shown window get their resize events at once
    }

    void heightFollowsLinesAndPitch() {
        struct Case {
            QString caption;
            int lineHeight;
            int expected;
        };
        for (const Case& c : {Case{"甲\n乙", 20, 20 + H}, Case{"甲\n乙\n丙", 20, 40 + H}, Case{"甲\r\n乙", 8, 2 * H},
                              Case{"", 20, H}, Case{"甲", 20, H}}) {
            TMatrixLabel* label = Label(c.caption, c.lineHeight);
            QCOMPARE(label->height(), c.expected);
            QCOMPARE(label->width(), 300); // only the height is fitted
        }
    }

    void wordWrapBreaksLongText() {
        TMatrixLabel* label = Label(QString(40, u'国'), 20); // 40 ideographs of about 12 pixels in 300
        QCOMPARE(label->height(), 20 + H);
        label->SetWordWrap(false);
        QCOMPARE(label->height(), H);
    }

    void settingTheSameLineHeightDoesNothing() {
        TMatrixLabel* label = Label("甲\n乙", 20);
        label->resize(300, 99);
        label->SetLineHeight(20);
        QCOMPARE(label->height(), 99);
        label->SetLineHeight(24);
        QCOMPARE(label->height(), 24 + H);
        label->SetAutoHeight(false);
        label->SetLineHeight(30);
        QCOMPARE(label->height(), 24 + H);
    }

    void linesAreDrawnInTheirBands() {
        QImage image(100, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QRect rect(0, 0, 100, 80);
        // A pitch below 2 x H: one line per band.
        TMatrixLabel::DrawTextLines(&painter, KnownFont(), QStringLiteral("国\n国"), rect, 0, 2 * H - 1);
        painter.end();
        const QVector<int> rows = InkedRows(image);
        QVERIFY(!rows.isEmpty());
        const int band = 2 * H - 1;
        for (int y : rows) QVERIFY2((y >= 0 && y < H) || (y >= band && y < band + H), qPrintable(QString::number(y)));
        QVERIFY(rows.front() < H && rows.back() >= band);

        // Measuring counts every line as one pitch, the last as H.
        QRect measured(0, 5, 100, 10);
        TMatrixLabel::DrawTextLines(nullptr, KnownFont(), QStringLiteral("a\nb\nc"), measured, TextFormat::CalcRect,
                                    30);
        QCOMPARE(measured, QRect(0, 5, 100, 60 + H));
    }
};

#include "MatrixLabelTest.moc"
QObject* NewMatrixLabelTest() { return new MatrixLabelTest; }
