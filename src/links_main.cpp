// The entry point of the link checks: each links one module folder's library whole, so that
// a call into a folder that the library does not link to fails the build. Never run.
int main() { return 0; }
