int Lost();
