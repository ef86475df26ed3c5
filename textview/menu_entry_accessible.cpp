/*
 * Presents the actions of a visible QMenu to assistive technologies as menu items and separators.
 * Factory finds the menu that shows an action and pairs the two in a MenuEntryAccessible, which
 * reads caption, state and place from them at each request and triggers the action when pressed.
 * Both are held by guarded pointers, so public methods that dereference them check isValid first
 * and answer with nothing, or a default, once either is gone.
 */
#include "textview/menu_entry_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "textview/accelerator_binding.h"
#include "textview/leaf_accessible.h"

namespace {

class MenuEntryAccessible : public LeafAccessible, public QAccessibleActionInterface {
 public:
  MenuEntryAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

  bool isValid() const override { return !menu_.isNull() && !action_.isNull(); }
  QObject* object() const override { return action_; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(menu_);
  }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (kind == QAccessible::Name) return Caption();
    if (kind == QAccessible::Accelerator) return action_->shortcut().toString();
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect area = menu_->actionGeometry(action_);
    return {menu_->mapToGlobal(area.topLeft()), area.size()};
  }
  QAccessible::Role role() const override {
    // With the menu or action gone, the test stops before isSeparator and the role falls back to
    // MenuItem.
    return isValid() && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.disabled = !action_->isEnabled();
    state.invisible = !action_->isVisible();
    state.focusable = !action_->isSeparator();
    // The entry the menu highlights counts as focused, since an action is no widget and cannot
    // take the keyboard focus itself.
    state.focused = menu_->activeAction() == action_;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two bases, the action interface lies at another address than the
    // object's start, and a void* cannot be adjusted later.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    if (!isValid() || action_->isSeparator()) return {};
    return {pressAction()};
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid() && action_->isEnabled()) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action != pressAction() || !isValid()) return {};
    return AcceleratorBinding(action_->shortcut());
  }

 private:
  // As the menu shows it: without the mnemonic's marker and the shortcut after a tab.
  [[nodiscard]] QString Caption() const {
    // The doubled marker is set aside before single ones are removed, or a real ampersand would be
    // lost: "&Find && replace", a tab and "Ctrl+F" end as "Find & replace".
    QString caption = action_->text().section(u'\t', 0, 0);
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
  }

  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// Asked by a menu's interface for each of its entries: the menu is the one shown that holds the
// action (an action of a window's command is in every menu made for it).
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // Qt asks with the object's own class name and then its base classes', so subclasses of QAction
  // can arrive under this name too, and the static_cast below holds.
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = static_cast<QAction*>(object);
  for (QObject* holder : action->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(holder);
    if (menu != nullptr && menu->isVisible()) return new MenuEntryAccessible(menu, action);
  }
  return nullptr;
}

}  // namespace

void InstallMenuEntryAccessibility() {
  QAccessible::installFactory(&Factory);  // Qt installs a factory once, however often asked
}
