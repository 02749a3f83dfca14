// The other sibling, which uses only the layer below.
int lowerHelper();

int onlyOnSideB() { return lowerHelper() - 1; }
