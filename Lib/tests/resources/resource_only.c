/* A module that holds nothing but its version resource. */
int resource_only_marker = 1;
