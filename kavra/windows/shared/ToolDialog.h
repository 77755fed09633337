#pragma once

#include "windows/shared/ToolFileDialog.h"
#include "windows/shared/ToolRun.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;

namespace kavra {

class AppContext;

// What the catalogue tool windows share: they load their texts and centre
// over their owner, ask for files through `chooseFile`, and run long work
// with progress and Stop, during which Escape and closing the window stop
// the work instead of leaving it half done.
class ToolDialog : public QDialog {
    Q_OBJECT
public:
    ToolDialog(AppContext& context, const QString& name, QWidget* parent);

    // The file dialog; tests answer in its place.
    FileChooser chooseFile;

    bool Running() const { return m_run != nullptr; }
    // Asks the running work to stop after the item it is at.
    void StopRun();

    void reject() override;

protected:
    // The last steps of building the window: its texts, a size that shows
    // everything (`preferred` when that is larger), and its place.
    void FinishLoading(const QSize& preferred);

    // Runs `work` as a long run: its progress goes to `display`, `stop` (the
    // window's Cancel button, or a button of its own) shows as the Stop
    // button, and `idle` widgets are disabled until it ends.
    void RunLong(const ToolRun::Display& display, QPushButton* stop, const QList<QWidget*>& idle,
                 const std::function<void()>& work);

    void closeEvent(QCloseEvent* event) override;

    // A text of the run-time texts.
    QString Text(int number) const;

    AppContext& m_context;

private:
    std::unique_ptr<ToolRun> m_run;
};

} // namespace kavra
