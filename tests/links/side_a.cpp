// One of two sibling layers reaching into the other.
int lowerHelper();
int onlyOnSideB();

int sideA() { return lowerHelper() + onlyOnSideB(); }
