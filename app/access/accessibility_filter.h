#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QLabel;

namespace yomisuke {

// Qt hands every accessibility event to one process-wide update handler. This
// one drops, before they reach the platform, the content changes (name,
// description, value, text) no listener can use: those of hidden widgets, which
// nobody is shown, and those of labels an AccessibleHold holds. Installing it
// again puts it back on top; it then passes what it keeps to the handler found
// there, else to the platform.
void installAccessibilityFilter();

// Keeps a few labels' changes from assistive technology while they are only
// noise (the slots while they spin), then reports once each label that changed.
class AccessibleHold : public QObject {
  public:
    AccessibleHold(QObject* parent, std::vector<QLabel*> labels);
    ~AccessibleHold() override;

    void begin();
    void end();

  private:
    std::vector<QLabel*> labels_;
    std::vector<QString> before_;
    bool holding_ = false;
};

} // namespace yomisuke
