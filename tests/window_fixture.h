#pragma once

#include "desktop/application.h"
#include "draw/bet_kind.h"
#include "fake_clock.h"
#include "form/form_design.h"
#include "control_of.h"
#include "main_window.h"
#include "paint/fonts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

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

// A component of the window, found as tools find it: by the object name the
// form's table gives it, so a window that names a control otherwise fails
// here. Null, and a failure, when there is none of that name and class.
template <form::Kind K>
typename ControlOf<K>::type* control(const QObject& window, form::Of<K> id) {
    const std::string_view name = form::component(id).name;
    auto* found = window.findChild<typename ControlOf<K>::type*>(designText(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Any component but the timer, as the widget it is.
inline QWidget* widgetOf(const QObject& window, form::Id id) {
    const std::string_view name = form::component(id).name;
    auto* found = window.findChild<QWidget*>(designText(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The button of 式別 for a ticket type.
using form::kindButton;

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

    // The window's components by their ids in the form's table.
    QLabel* label(form::LabelId id) const { return control(*form, id); }
    QPushButton* button(form::ButtonId id) const { return control(*form, id); }
    QGroupBox* groupBox(form::GroupBoxId id) const { return control(*form, id); }
    QRadioButton* radio(form::RadioId id) const { return control(*form, id); }
    QSpinBox* field(form::SpinFieldId id = form::kMaximumField) const { return control(*form, id); }
    QTimer* timer() const { return control(*form, form::kTimer); }
    QWidget* widget(form::Id id) const { return widgetOf(*form, id); }

    // An object the window adds to the form's components, by its name.
    template <typename T = QWidget> T* find(const char* name) const {
        auto* object = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    QString text(form::LabelId id) const { return label(id)->text(); }

    void click(form::ButtonId id) { QTest::mouseClick(button(id), Qt::LeftButton); }
    void click(form::RadioId id) { QTest::mouseClick(radio(id), Qt::LeftButton); }

    bool checked(form::RadioId id) const { return radio(id)->isChecked(); }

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
