#pragma once

#include "runtime/listener_list.h"
#include "runtime/plugins/preferences_store.h"
#include "runtime/plugins/window_manager.h"

// The application-wide globals of the screens. Message thread only.

// The design size of the whole window: 1582 and 1204 times uiScale, computed at their first read
// (by the entry point, while uiScale is still 1.0), then fixed for the run.
double kWindowSizeW();
double kWindowSizeH();

// The window size last handled by changeScale2 (0 x 0 at start).
plugins::WindowSize& oldSize();

// The user's preferences store; set by the entry point before anything reads it.
extern plugins::PreferencesStore* prefs;

// Whether the insert-effect panel shows the MIC 1 modules (true) or the LINE/INST 2 modules.
extern bool isMicPage;

// The selected insert-effect tab (0 to 5), supplied to the whole tree by the application
// (runtime::findModel<MyNotifier>). updateData notifies every listener, also when the tab did not
// change.
class MyNotifier : public runtime::ChangeNotifier
{
public:
    int tab() const noexcept { return selectedTab; }

    void updateData (int newTab)
    {
        selectedTab = newTab;
        notifyListeners();
    }

private:
    int selectedTab = 0;
};
