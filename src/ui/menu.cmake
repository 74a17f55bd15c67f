# The menu files of the screens.
