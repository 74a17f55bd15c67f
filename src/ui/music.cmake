# The music files of the screens.
