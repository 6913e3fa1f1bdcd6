// Built with every object of the chat service and of the libraries without views under it
// (IMService, appCore, PXLibraryCore) and no views: the link fails where one of them needs a
// view.
int main() {
    return 0;
}
