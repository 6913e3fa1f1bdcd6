// The plain Qt program the start-up benchmark compares the app with: it does the work of the home
// screen's first frame and nothing more. One 320 × 568 window with the countdown header, the 26
// feature tiles with their labels in the app's font, and the main tab strip with its pictures
// (read with format detection off); the same first POST as the app's; ended at its first drawn
// frame. No code of the app is linked.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <array>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 568;
constexpr int kHeaderHeight = 206;
constexpr int kStripHeight = 49;
const char* const kFamily = "WenQuanYi Micro Hei";

struct Tile {
    const char* label;
    QColor colour;
};

const QColor kPlain(64, 140, 214);
const QColor kGuarded(92, 110, 190);
const QColor kWeb(46, 160, 120);
const QColor kCard(253, 118, 49);

const std::array<Tile, 26> kTiles{{
    {"岚大新闻", kPlain},   {"通知公告", kPlain},   {"校园新闻", kPlain},   {"邮箱", kWeb},
    {"一卡通", kCard},      {"校园黄页", kGuarded}, {"成绩查询", kGuarded}, {"我的课表", kGuarded},
    {"空闲教室", kPlain},   {"班车时刻", kPlain},   {"会议日程", kGuarded}, {"我的日程", kGuarded},
    {"值班安排", kGuarded}, {"校园实景", kWeb},     {"更多应用", kPlain},   {"掌上校史", kPlain},
    {"校庆新闻", kPlain},   {"校庆安排", kPlain},   {"校庆视频", kPlain},   {"宣传画册", kPlain},
    {"校友新闻", kPlain},   {"校友风采", kPlain},   {"校友聚会", kPlain},   {"校友会", kPlain},
    {"我的社团", kGuarded}, {"爱心捐赠", kPlain},
}};

struct Tab {
    const char* title;
    const char* picture;
};
const std::array<Tab, 4> kTabs{{
    {"首页", "tab_home_on"},
    {"用户中心", "tab_user"},
    {"设置", "tab_settings"},
    {"更多", "tab_more"},
}};

QFont appFont(int pixels, bool bold = false) {
    QFont f(QString::fromLatin1(kFamily));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A "@2x" PNG of the resources, shown at half its pixel size.
QPixmap picture(const char* name) {
    QImageReader reader(QStringLiteral(ILANYI_RESOURCES "/%1@2x.png").arg(QLatin1String(name)),
                        "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap pixels = QPixmap::fromImage(reader.read());
    pixels.setDevicePixelRatio(2);
    return pixels;
}

QLabel* label(QWidget* parent, const QString& text, QRect frame, int pixels,
              Qt::Alignment alignment) {
    auto* view = new QLabel(text, parent);
    view->setGeometry(frame);
    view->setFont(appFont(pixels, true));
    view->setAlignment(alignment | Qt::AlignVCenter);
    view->setStyleSheet(QStringLiteral("color: white"));
    return view;
}

// A feature tile: a rounded coloured square with its label.
class TileButton final : public QPushButton {
public:
    TileButton(const Tile& tile, QWidget* parent)
        : QPushButton(QString::fromUtf8(tile.label), parent), m_colour(tile.colour) {
        setFont(appFont(15));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawRoundedRect(rect(), 6, 6);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QColor m_colour;
};

// A tab of the strip: its icon above its title.
class TabButton final : public QWidget {
public:
    TabButton(const Tab& tab, bool selected, QWidget* parent)
        : QWidget(parent), m_title(QString::fromUtf8(tab.title)), m_icon(picture(tab.picture)),
          m_colour(selected ? QColor(64, 172, 240) : QColor(150, 160, 172)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QSizeF icon = m_icon.deviceIndependentSize();
        painter.drawPixmap(
            QPointF((width() - icon.width()) / 2, (height() - icon.height()) / 2 - 8), m_icon);
        painter.setFont(appFont(10));
        painter.setPen(m_colour);
        painter.drawText(QRectF(0, height() / 2.0 + 15 - 8, width(), 16), Qt::AlignCenter, m_title);
    }

private:
    QString m_title;
    QPixmap m_icon;
    QColor m_colour;
};

// Ends the program once its first frame is drawn: after the first paint of any of its widgets
// (the window's own widget is wholly covered by its children).
class FirstFrame final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_drawn) {
            m_drawn = true;
            QTimer::singleShot(0, qApp, [] {
                std::fputs("first frame drawn\n", stderr);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_drawn = false;
};

void buildPage(QWidget& window) {
    auto* scroll = new QScrollArea(&window);
    scroll->setGeometry(0, 0, kWidth, kHeight);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(QColor(240, 240, 240)));
    page->resize(kWidth, kHeight);

    auto* header = new QWidget(page);
    header->setGeometry(0, 0, kWidth, kHeaderHeight);
    header->setAutoFillBackground(true);
    header->setPalette(QPalette(QColor(22, 116, 186)));
    label(header, QStringLiteral("爱·岚医"), {16, 60, 150, 36}, 26, Qt::AlignLeft);
    label(header, QStringLiteral("岚川医科大学"), {16, 100, 150, 20}, 13, Qt::AlignLeft);

    for (std::size_t i = 0; i < kTiles.size(); ++i) {
        auto* tile = new TileButton(kTiles[i], page);
        tile->setGeometry(int(10 + (i % 3) * 103), int(kHeaderHeight + 12 + (i / 3) * 90), 94, 80);
    }
    scroll->setWidget(page);
}

void buildStrip(QWidget& window) {
    auto* strip = new QLabel(&window);
    strip->setGeometry(0, kHeight - kStripHeight, kWidth, kStripHeight);
    strip->setPixmap(picture("tab_bg"));
    strip->setScaledContents(true);
    const int width = kWidth / int(kTabs.size());
    for (std::size_t i = 0; i < kTabs.size(); ++i)
        (new TabButton(kTabs[i], i == 0, strip))
            ->setGeometry(int(i) * width, 0, width, kStripHeight);
}

// The app's first request: the adverts of the home screen, a form POST to the main service.
void postFirstRequest(QNetworkAccessManager& network) {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:8081/corvane/ad/getAds")));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    network.post(request, "requestBody=" + QUrl::toPercentEncoding(QStringLiteral(
                                               R"({"appVersion":"1.0.0","deviceId":"E08D055B-)"
                                               R"(C22F-4519-AB4C-D87B675284EC","userId":"1"})")));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(appFont(17));
    FirstFrame firstFrame;
    app.installEventFilter(&firstFrame);
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::black));
    window.setFixedSize(kWidth, kHeight);
    buildPage(window);
    buildStrip(window);
    QNetworkAccessManager network;
    postFirstRequest(network);
    window.show();
    return QApplication::exec();
}
