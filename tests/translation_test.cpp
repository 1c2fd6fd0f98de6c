#include "window_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QSpinBox>
#include <QTranslator>

namespace yomisuke {
namespace {

using testing::FakeClock;

class Translation : public testing::WindowTest {
  protected:
    void SetUp() override { open(clock.clock()); }

    FakeClock clock{testing::k12_34_56_789};
};

// What a right-click on the maximum field offers, read from the open menu.
struct OfferedMenu {
    QStringList texts; // without their shortcuts
    QFont font;
};

OfferedMenu rightClick(QWidget* field) {
    OfferedMenu offered;
    const QObject reading; // ends the timer on return, should no menu have opened
    QTimer::singleShot(0, &reading, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                offered.texts << action->text().section(QLatin1Char('\t'), 0, 0);
        offered.font = menu->font();
        menu->close();
    });
    const QPoint inside = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &event);
    return offered;
}

// The field's menu is Qt's own, and speaks Japanese whatever the locale the
// tests run in (C in CI), in the window's font rather than the desktop's.
TEST_F(Translation, FieldMenuSpeaksJapaneseInTheWindowFont) {
    QTranslator qtJapanese;
    ASSERT_TRUE(qtJapanese.load(QStringLiteral("qtbase_ja"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << "Qt's Japanese translations (qt6-translations-l10n) are not installed";

    const OfferedMenu menu = rightClick(field());
    ASSERT_FALSE(menu.texts.isEmpty()) << "no menu opened";

    const struct {
        const char* context;
        const char* english;
    } entries[] = {
        {"QLineEdit", "&Undo"},           {"QLineEdit", "&Copy"},
        {"QLineEdit", "&Paste"},          {"QAbstractSpinBox", "&Select All"},
        {"QAbstractSpinBox", "&Step up"},
    };
    for (const auto& entry : entries) {
        const QString japanese = qtJapanese.translate(entry.context, entry.english);
        ASSERT_FALSE(japanese.isEmpty()) << entry.english;
        EXPECT_NE(japanese, QString::fromLatin1(entry.english));
        EXPECT_TRUE(menu.texts.contains(japanese))
            << entry.english << " as " << japanese.toStdString() << " not in "
            << menu.texts.join(QStringLiteral(" | ")).toStdString();
    }

    EXPECT_EQ(menu.font.family(), form->font().family());
    EXPECT_EQ(menu.font.pixelSize(), form->font().pixelSize());
    // The family actually drawn: the substitute the window's font resolves to.
    EXPECT_EQ(QFontInfo(menu.font).family(), QFontInfo(form->font()).family());
}

} // namespace
} // namespace yomisuke
