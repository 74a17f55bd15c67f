# The endpanel files of the screens.
