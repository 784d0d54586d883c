list(APPEND VELMOR_APP_LIBS velmor_share_cards)
