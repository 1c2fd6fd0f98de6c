#pragma once

#include "desktop/application.h"
#include "fake_clock.h"
#include "main_window.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <ostream>

// Failures show texts as text, and places and sizes as numbers, as Qt's
// debug output writes them, not as the bytes of the object.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "QPoint(" << point.x() << ',' << point.y() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << "QSize(" << size.width() << ", " << size.height() << ')';
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "QRect(" << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height()
         << ')';
}

namespace yomisuke::testing {

// Counts the paints of the labels it watches and keeps the text each showed last.
class PaintRecorder : public QObject {
  public:
    int paints = 0;
    QHash<const QObject*, QString> painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (const auto* label = qobject_cast<QLabel*>(watched))
                painted[watched] = label->text();
        }
        return false;
    }
};

// A shown window over a clock of the test's choosing; errors go to a list.
class WindowTest : public ::testing::Test {
  protected:
    void open(TimeOfDayClock clock) {
        Application::setErrorReporter(
            [this](const QString& message) { errors.push_back(message); });
        form = std::make_unique<TForm1>(std::move(clock));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override { Application::setErrorReporter({}); }

    template <typename T = QWidget> T* find(const char* name) const {
        auto* object = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    QString text(const char* label) const { return find<QLabel>(label)->text(); }

    void click(const char* button) {
        QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton);
    }

    bool checked(const char* button) const { return find<QAbstractButton>(button)->isChecked(); }

    QTimer* timer() const { return find<QTimer>("Timer1"); }

    // Waits until the spin timer has run one more tick, its handler included,
    // however busy the machine: a fixed wait may see none.
    bool waitForATick() {
        int ticks = 0;
        const auto counting = QObject::connect(timer(), &QTimer::timeout, [&ticks] { ++ticks; });
        const bool ticked = QTest::qWaitFor([&ticks] { return ticks > 0; }, 10'000);
        QObject::disconnect(counting);
        return ticked;
    }

    std::unique_ptr<TForm1> form;
    QStringList errors;
};

} // namespace yomisuke::testing
