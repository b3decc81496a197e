#!/usr/bin/python3
"""The program's windows as a screen reader reads them from the accessibility bus.

accessible_tree.py WINDOW-REGEX [--press TAB-NAME] [--timeout SECONDS]

Waits for a window (frame) of the program whose name matches WINDOW-REGEX,
optionally presses the page tab named TAB-NAME in it (its "press" action), and
prints the window's tree, one line for each object:
depth, role, name and whether it is selected, separated by tabs.
Exits with 1 when the window or the tab does not show up in time.
"""
import argparse
import re
import sys
import time

import pyatspi


def find_window(pattern):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is None:
            continue
        for j in range(application.childCount):
            window = application.getChildAtIndex(j)
            if window is not None and re.search(pattern, window.name or ""):
                return window
    return None


def walk(accessible, depth=0):
    yield depth, accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def press(window, name):
    for _, accessible in walk(window):
        if accessible.getRole() == pyatspi.ROLE_PAGE_TAB and accessible.name == name:
            action = accessible.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() == "press":
                    action.doAction(i)
                    return True
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("window")
    parser.add_argument("--press")
    parser.add_argument("--timeout", type=float, default=30)
    arguments = parser.parse_args()
    deadline = time.monotonic() + arguments.timeout
    window = find_window(arguments.window)
    while window is None and time.monotonic() < deadline:
        time.sleep(0.2)
        window = find_window(arguments.window)
    if window is None:
        print("no window", file=sys.stderr)
        return 1
    if arguments.press is not None:
        if not press(window, arguments.press):
            print("no tab to press", file=sys.stderr)
            return 1
        time.sleep(0.5)  # the program handles the action on its own thread
    for depth, accessible in walk(window):
        selected = accessible.getState().contains(pyatspi.STATE_SELECTED)
        print(f"{depth}\t{accessible.getRoleName()}\t{accessible.name}\t{int(selected)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
