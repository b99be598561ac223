// The widgets live in this library; the main window arrives with the shell.
