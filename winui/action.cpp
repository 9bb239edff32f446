/*
 * Keeps each action and its clients linked both ways: the action holds a list of client pointers,
 * and each client holds one action pointer. Every setter stores the new value and calls changed,
 * which tells each client to show it again. Binding takes the client off its old action's list
 * first, and either side's destructor clears the other side's link, so neither is left pointing at
 * a freed object.
 */
#include "winui/action.h"

#include "winui/app.h"

#include <algorithm>

namespace winui {

ActionClient::~ActionClient() {
    bindAction(nullptr);
}

void ActionClient::bindAction(Action *action) {
    if (action_) {
        auto &c = action_->clients_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    action_ = action;
    if (action_) {
        action_->clients_.push_back(this);
        actionChanged();
    }
}

Action::~Action() {
    for (ActionClient *c : clients_)
        c->action_ = nullptr;
}

void Action::create(const ActionSettings &settings) {
    settings_ = settings;
    changed();
}

void Action::changed() {
    for (ActionClient *c : clients_)
        c->actionChanged();
}

void Action::setCaption(const std::string &caption) {
    settings_.caption = caption;
    changed();
}

void Action::setHint(const std::string &hint) {
    settings_.hint = hint;
    changed();
}

void Action::setImageIndex(int index) {
    settings_.imageIndex = index;
    changed();
}

void Action::setEnabled(bool enabled) {
    // An unchanged value tells no client.
    if (enabled == settings_.enabled)
        return;
    settings_.enabled = enabled;
    changed();
}

bool Action::execute() {
    if (!settings_.enabled || !onExecute)
        return false;
    // A copy: the handler may free the action (the program's Exit).
    std::function<void()> fn = onExecute;
    app().guard(fn);
    return true;
}

} // namespace winui
