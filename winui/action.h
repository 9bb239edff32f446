// Action: one command with its caption, hint, enabled state and picture,
// shown by any number of clients (menu items, tool buttons). Each client
// shows the action's state and follows every later change, so disabling
// the action disables its tool button and menu items at once.
#ifndef WINUI_ACTION_H
#define WINUI_ACTION_H

#include <functional>
#include <string>
#include <vector>

namespace winui {

class Action;

// What shows an action. Binding shows the action's state at once; the
// client is told of every change and unbinds itself when it goes.
class ActionClient {
public:
    ActionClient() = default;
    virtual ~ActionClient();
    ActionClient(const ActionClient &) = delete;
    ActionClient &operator=(const ActionClient &) = delete;

    Action *action() const { return action_; }

protected:
    void bindAction(Action *action);
    // Shows the bound action's caption, enabled state and picture.
    virtual void actionChanged() = 0;

private:
    friend class Action;
    Action *action_ = nullptr;
};

struct ActionSettings {
    std::string caption{};
    std::string hint{};  // the tool buttons' tooltip; empty: none
    int imageIndex = -1; // into the image list of the menu or tool bar; -1: none
    bool enabled = true;
};

class Action {
public:
    Action() = default;
    ~Action();
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;

    void create(const ActionSettings &settings);

    const std::string &caption() const { return settings_.caption; }
    void setCaption(const std::string &caption);
    const std::string &hint() const { return settings_.hint; }
    void setHint(const std::string &hint);
    int imageIndex() const { return settings_.imageIndex; }
    void setImageIndex(int index);
    bool enabled() const { return settings_.enabled; }
    void setEnabled(bool enabled);

    // Runs onExecute when the action is enabled, as a handler runs: an error
    // escaping it goes to the default error box. Returns whether it ran.
    // (The same as a click on a bound tool button or menu item.)
    bool execute();

    std::function<void()> onExecute;

private:
    friend class ActionClient;
    void changed();

    ActionSettings settings_;
    std::vector<ActionClient *> clients_;
};

} // namespace winui

#endif
